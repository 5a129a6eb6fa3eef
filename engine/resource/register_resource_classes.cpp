/*
 * Ties type strings to resource classes, once per process, so that CreateResource can build an
 * object from a string.
 */
#include "engine/resource/register_resource_classes.h"

#include "engine/core/abstract_object.h"
#include "engine/resource/font_resource.h"
#include "engine/resource/image_resource.h"
#include "engine/resource/music_resource.h"
#include "engine/resource/sound_resource.h"

namespace qm {

void RegisterResourceClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Definition documents carry these strings in "type"; an entry whose string is not registered is
  // skipped when the document loads.
  RegisterObjectClass<TImageResource>("ImageResource");
  RegisterObjectClass<TFontResource>("FontResource");
  RegisterObjectClass<TFontSubstituteResource>("FontSubstituteResource");
  RegisterObjectClass<TSoundResource>("SoundResource");
  RegisterObjectClass<TSoundGroupResource>("SoundGroupResource");
  RegisterObjectClass<TMusicResource>("MusicResource");
  RegisterObjectClass<TMusicGroupResource>("MusicGroupResource");
}

}  // namespace qm
