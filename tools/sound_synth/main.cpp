// Writes the game's sound effects as WAV files into the folder given.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/audio_authoring/file_output.h"
#include "tools/audio_authoring/sound_effects.h"
#include "tools/audio_authoring/wav_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  struct Effect {
    const char* file;
    std::vector<float> (*synthesize)();
  };
  const Effect effects[] = {{"click.wav", qm::tools::SynthesizeClick},
                            {"chime.wav", qm::tools::SynthesizeChime},
                            {"thud.wav", qm::tools::SynthesizeSoftThud},
                            {"fanfare.wav", qm::tools::SynthesizeFanfare}};
  for (const Effect& effect : effects) {
    const std::vector<float> samples = effect.synthesize();
    if (!qm::tools::WriteBinaryFile(folder + effect.file,
                                    qm::tools::EncodeWav16(samples, 1, qm::tools::kEffectRate)))
      return 1;
  }
  return 0;
}
