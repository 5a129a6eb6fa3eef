/*
 * Compresses interleaved stereo floats into an Ogg Vorbis stream in memory. Samples go into the
 * analysis buffer, come out as blocks, become packets and are gathered into pages, which are
 * appended to the output. The header packets must go in before the audio, and a write of zero
 * samples ends the input. One object holds the library state and releases it on each return path.
 */
#include "tools/audio_authoring/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace qm::tools {
namespace {

// The page only points into libogg's own storage, so its bytes are copied out before the next
// stream call can reuse them.
void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// The libvorbis encoder state, cleared in the reverse order of set-up.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Set once dsp, block and stream are initialised, so the destructor leaves them alone when the
  // settings were refused.
  bool analysing = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (analysing) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

}  // namespace

std::vector<std::uint8_t> EncodeOggVorbis(std::span<const float> stereo, int rate,
                                          float quality) {
  Encoder encoder;
  if (vorbis_encode_init_vbr(&encoder.info, 2, rate, quality) != 0) return {};
  vorbis_analysis_init(&encoder.dsp, &encoder.info);
  vorbis_block_init(&encoder.dsp, &encoder.block);
  ogg_stream_init(&encoder.stream, 0x51AD10);  // a fixed serial keeps the output reproducible
  encoder.analysing = true;

  std::vector<std::uint8_t> out;
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments,
                            &codebooks);
  ogg_stream_packetin(&encoder.stream, &identification);
  ogg_stream_packetin(&encoder.stream, &comments);
  ogg_stream_packetin(&encoder.stream, &codebooks);
  // Flushing puts out the headers even though their page is not full, so the audio starts on a
  // fresh page, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&encoder.stream, &page) != 0) AppendPage(out, page);

  const std::size_t frames = stereo.size() / 2;
  constexpr std::size_t kBlock = 1024;
  std::size_t done = 0;
  bool finished = false;
  bool input_ended = false;
  while (!finished) {
    const std::size_t count = std::min(kBlock, frames - done);
    if (count == 0) {
      if (input_ended) break;  // everything is out, even without an end page
      // Zero samples tells libvorbis the input is over: it releases what it still holds and marks
      // the last packet as the end of the stream. Empty input comes straight here.
      vorbis_analysis_wrote(&encoder.dsp, 0);
      input_ended = true;
    } else {
      // libvorbis wants one array per channel, so the samples are de-interleaved. The buffer is
      // requested anew for each block, as the pointers do not outlast the write.
      float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
      for (std::size_t i = 0; i < count; ++i) {
        buffer[0][i] = stereo[2 * (done + i)];
        buffer[1][i] = stereo[2 * (done + i) + 1];
      }
      vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
      done += count;
    }
    // A write may complete no block or several, so each stage is drained before more samples go
    // in.
    while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
      vorbis_analysis(&encoder.block, nullptr);
      vorbis_bitrate_addblock(&encoder.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) == 1) {
        ogg_stream_packetin(&encoder.stream, &packet);
        while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
  }
  return out;
}

}  // namespace qm::tools
