// Writes the game's sound effects as WAV files into the folder given.
//
//   qm_sound_synth OUTPUT_FOLDER
//
// Every effect of the table below is written, under its file name.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/audio_authoring/file_output.h"
#include "tools/audio_authoring/sound_effects.h"
#include "tools/audio_authoring/wav_writer.h"

namespace {

// The file name is relative to the output folder. `synthesize` takes no arguments, so everything
// that shapes a sound lies in the function itself.
struct Effect {
  const char* file;
  std::vector<float> (*synthesize)();
};

// The loop in main runs over the whole array, so a new row is all it takes to write another
// effect. Files are written in this order.
constexpr Effect kEffects[] = {
    {"click.wav", qm::tools::SynthesizeClick},
    {"chime.wav", qm::tools::SynthesizeChime},
    {"thud.wav", qm::tools::SynthesizeSoftThud},
    {"fanfare.wav", qm::tools::SynthesizeFanfare},
    {"tock.wav", qm::tools::SynthesizeTock},
    {"swish_up.wav", qm::tools::SynthesizeSwishUp},
    {"swish_down.wav", qm::tools::SynthesizeSwishDown},
    {"ding.wav", qm::tools::SynthesizeDing},
    {"sparkle.wav", qm::tools::SynthesizeSparkle},
    {"plink.wav", qm::tools::SynthesizePlink},
    {"buzz.wav", qm::tools::SynthesizeBuzz},
    {"shimmer.wav", qm::tools::SynthesizeShimmer},
    {"falling_call.wav", qm::tools::SynthesizeFallingCall},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  // An argument that already ends in a slash gets a second one, which file systems read as one.
  const std::string folder = std::string(argv[1]) + "/";
  for (const Effect& effect : kEffects) {
    const std::vector<float> samples = effect.synthesize();
    // The first failed write ends the run with 1: files before it stay in the folder, later ones
    // are not made.
    if (!qm::tools::WriteBinaryFile(folder + effect.file,
                                    qm::tools::EncodeWav16(samples, 1, qm::tools::kEffectRate)))
      return 1;
  }
  return 0;
}
