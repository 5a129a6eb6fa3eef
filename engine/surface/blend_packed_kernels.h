#pragma once

// The packed forms of the row routines, written once over an operations type `Ops` (one
// per instruction set, see blend_sse2.cpp and blend_avx2.cpp). Each gives exactly the
// pixels of the plain rules in blend_rules.cpp; the rows' last pixels that do not fill a
// whole register go through those plain rules.
//
// Only templates live here: every TU instantiates them with its own Ops type of internal
// linkage, so code built for one instruction set never stands in for another's.
//
// A pixel register holds Ops::kPixels pixels. The colour arithmetic runs in 16-bit lanes on
// two views of it: "rb" (blue and red lanes) and "ga" (green and alpha lanes), each either
// with the channel in the low byte of its lane or moved to the high byte (256 x the value).
// A mix d + (s - d) x w / 256 rounded down is (d x 256 + (s - d) x w) / 256; all products are
// formed so that the true value of every lane that is kept lies in 0..65535, which makes the
// wrapping 16-bit arithmetic exact.
//
// Ops provides: V, kPixels, Load, Store, Set32, Zero, And, Or, Xor, AndNot(a, b) = ~a & b,
// Add16, Sub16, Mul16 (low half), MulHi16 (unsigned high half), Min16, Max16, CmpGt16
// (signed), Srl16<n>, Sll16<n>, Add32, Sub32, Srl32<n>, Sll32<n>, CmpEq32, CmpGt32 (signed),
// Select(mask, a, b) = a where mask is set, else b, Any(mask): some bit set; and the views
// AlphaPairs (alpha in both lanes of its pixel), GreenAlpha (ga, low bytes), Green (ga with
// the alpha lane 0) and BlueRedHigh (rb, high bytes), each as cheap as the processor allows.

#include <cstdint>

#include "engine/surface/pixel_rows.h"
#include "engine/surface/sample_runs.h"

namespace qm::packed {

template <class Ops>
struct Kernels {
  using V = typename Ops::V;
  static constexpr int kN = Ops::kPixels;

  // ---- lane helpers ----------------------------------------------------------------------

  static V K32(std::uint32_t v) { return Ops::Set32(v); }
  // The same value in every 16-bit lane.
  static V K16(std::uint32_t v) { return Ops::Set32(v | (v << 16)); }
  // Per pixel: low 16-bit lane (blue or green) `low`, high lane (red or alpha) `high`.
  static V Lanes(std::uint32_t low, std::uint32_t high) { return Ops::Set32(low | (high << 16)); }
  static V ColorsOf(V p) { return Ops::And(p, K32(0x00FFFFFFu)); }
  static V IsZero32(V v) { return Ops::CmpEq32(v, Ops::Zero()); }
  static V HasNoAlpha(V p) { return IsZero32(Ops::And(p, K32(0xFF000000u))); }

  static V Rb(V p) { return Ops::And(p, K32(0x00FF00FFu)); }
  static V RbHigh(V p) { return Ops::BlueRedHigh(p); }
  static V Ga(V p) { return Ops::GreenAlpha(p); }
  static V GaHigh(V p) { return Ops::And(p, K32(0xFF00FF00u)); }
  // rb and ga lanes (each 0..255 where it matters) back into pixels.
  static V Join(V rb, V ga) { return Ops::Or(rb, Ops::template Sll16<8>(ga)); }
  // d x 256 + (s - d) x w per lane, from d in both forms.
  static V MixSum(V d_high, V d, V s, V w) {
    return Ops::Add16(d_high, Ops::Mul16(Ops::Sub16(s, d), w));
  }
  // Pixels from the mix sums of the rb and ga views.
  static V FromSums(V rb_sum, V ga_sum) {
    return Ops::Or(Ops::template Srl16<8>(rb_sum), GaHigh(ga_sum));
  }
  // x x y / 256 in pair lanes (a per-pixel value in both lanes of its pixel).
  static V ScalePairs(V pairs, V y) { return Ops::template Srl16<8>(Ops::Mul16(pairs, y)); }
  // The alpha byte of a pixel from its value in pair lanes.
  static V AlphaBitsOf(V pairs) {
    return Ops::And(Ops::template Sll32<8>(pairs), K32(0xFF000000u));
  }

  // ---- normal mode, image source --------------------------------------------------------

  static void NormalFull(std::uint32_t* dst, const std::uint32_t* src, int count, int opacity,
                         bool dst_alpha) {
    int i = 0;
    if (dst_alpha) {
      // The alpha lane mixes towards 255 with weight s.A + 1:
      // (d.A x 256 + (255 - d.A) x (s.A + 1)) / 256 = s.A + (255 - s.A) x (d.A + 1) / 256.
      const V full_alpha_lane = K32(0x00FF0000u);
      const V one_in_alpha_lane = K32(0x00010000u);
      for (; i + kN <= count; i += kN) {
        const V d = Ops::Load(dst + i);
        const V s = Ops::Load(src + i);
        const V w = Ops::AlphaPairs(s);
        const V rb = MixSum(RbHigh(d), Rb(d), Rb(s), w);
        const V ga = MixSum(GaHigh(d), Ga(d), Ops::Or(Ga(s), full_alpha_lane),
                            Ops::Add32(w, one_in_alpha_lane));
        Ops::Store(dst + i, Ops::Select(HasNoAlpha(d), s, FromSums(rb, ga)));
      }
    } else {
      const V opaque = K32(0xFF000000u);
      for (; i + kN <= count; i += kN) {
        const V d = Ops::Load(dst + i);
        const V s = Ops::Load(src + i);
        const V w = Ops::AlphaPairs(s);
        const V rb = MixSum(RbHigh(d), Rb(d), Rb(s), w);
        const V ga = MixSum(GaHigh(d), Ga(d), Ga(s), w);
        Ops::Store(dst + i, Ops::Or(FromSums(rb, ga), opaque));
      }
    }
    Tail(kImageNormalFull, dst, src, i, count, opacity, dst_alpha);
  }

  static void NormalFaded(std::uint32_t* dst, const std::uint32_t* src, int count, int opacity,
                          bool dst_alpha) {
    const V o = K16(static_cast<std::uint32_t>(opacity));
    int i = 0;
    if (dst_alpha) {
      // The alpha lane mixes towards 256 with weight a:
      // (d.A x 256 + (256 - d.A) x a) / 256 = d.A + a - ceil(d.A x a / 256).
      const V alpha_lane_256 = K32(0x01000000u);
      for (; i + kN <= count; i += kN) {
        const V d = Ops::Load(dst + i);
        const V s = Ops::Load(src + i);
        const V a = ScalePairs(Ops::AlphaPairs(s), o);
        const V rb = MixSum(RbHigh(d), Rb(d), Rb(s), a);
        const V ga = MixSum(GaHigh(d), Ga(d), Ops::Or(Ops::Green(s), alpha_lane_256), a);
        V out = FromSums(rb, ga);
        const V empty = Ops::AndNot(IsZero32(a), HasNoAlpha(d));
        if (Ops::Any(empty)) {
          out = Ops::Select(empty, Ops::Or(ColorsOf(s), AlphaBitsOf(a)), out);
        }
        Ops::Store(dst + i, out);
      }
    } else {
      const V green_lane = K32(0x0000FFFFu);
      for (; i + kN <= count; i += kN) {
        const V d = Ops::Load(dst + i);
        const V s = Ops::Load(src + i);
        const V a = ScalePairs(Ops::AlphaPairs(s), o);
        const V rb = MixSum(RbHigh(d), Rb(d), Rb(s), a);
        // Weight 0 in the alpha lane keeps d.A.
        const V ga = MixSum(GaHigh(d), Ga(d), Ga(s), Ops::And(a, green_lane));
        Ops::Store(dst + i, FromSums(rb, ga));
      }
    }
    Tail(kImageNormalFaded, dst, src, i, count, opacity, dst_alpha);
  }

  static void NormalSolidFaded(std::uint32_t* dst, const std::uint32_t* src, int count, int opacity,
                               bool dst_alpha) {
    const auto o = static_cast<std::uint32_t>(opacity);
    // (s x o + d x (255 - o) + 255) / 256 per colour lane; the alpha lane gives o (with an
    // alpha channel) or d.A.
    const V src_weight = K16(o);
    const V dst_weight = K16(255 - o);
    const V bias = K16(255);
    const V src_weight_ga = Lanes(o, 0);
    const V dst_weight_ga = Lanes(255 - o, dst_alpha ? 0 : 256);
    const V bias_ga = Lanes(255, dst_alpha ? 256 * o + 255 : 255);
    const V takes_source_alpha = K32(o << 24);
    int i = 0;
    for (; i + kN <= count; i += kN) {
      const V d = Ops::Load(dst + i);
      const V s = Ops::Load(src + i);
      const V rb = Ops::Add16(
          Ops::Add16(Ops::Mul16(Rb(s), src_weight), Ops::Mul16(Rb(d), dst_weight)), bias);
      const V ga = Ops::Add16(
          Ops::Add16(Ops::Mul16(Ga(s), src_weight_ga), Ops::Mul16(Ga(d), dst_weight_ga)), bias_ga);
      V out = FromSums(rb, ga);
      if (dst_alpha) {
        out = Ops::Select(HasNoAlpha(d), Ops::Or(ColorsOf(s), takes_source_alpha), out);
      }
      Ops::Store(dst + i, out);
    }
    Tail(kImageNormalSolidFaded, dst, src, i, count, opacity, dst_alpha);
  }

  // ---- light modes and maxopaque ---------------------------------------------------------

  struct Screen {
    static V Lanes(V d, V s, V w) {
      const V t = Ops::template Srl16<8>(Ops::Mul16(s, w));
      const V product = Ops::Mul16(Ops::Sub16(K16(255), t), Ops::Sub16(K16(256), d));
      return Ops::Sub16(K16(255), Ops::template Srl16<8>(product));
    }
  };

  struct Overlay {
    static V Lanes(V d, V s, V w) {
      const V c255 = K16(255);
      const V kept = Ops::template Srl16<8>(Ops::Mul16(d, Ops::Sub16(c255, w)));
      // s x d x a / 32768 as the high half of (s x d) x 2a.
      const V dark = Ops::Add16(Ops::MulHi16(Ops::Mul16(s, d), Ops::Add16(w, w)), kept);
      const V inverse =
          Ops::template Srl16<7>(Ops::Mul16(Ops::Sub16(c255, s), Ops::Sub16(c255, d)));
      const V light =
          Ops::Add16(Ops::template Srl16<8>(Ops::Mul16(Ops::Sub16(c255, inverse), w)), kept);
      return Ops::Select(Ops::CmpGt16(d, K16(127)), light, dark);
    }
  };

  struct LinearLight {
    static V Lanes(V d, V s, V w) {
      // a x (2 s - 255) / 256 rounded towards zero: the magnitude rounded down, then signed.
      const V diff = Ops::Sub16(Ops::Add16(s, s), K16(255));
      const V negative = Ops::CmpGt16(Ops::Zero(), diff);
      const V magnitude = Ops::Sub16(Ops::Xor(diff, negative), negative);
      const V q = Ops::template Srl16<8>(Ops::Mul16(magnitude, w));
      const V sum = Ops::Add16(d, Ops::Sub16(Ops::Xor(q, negative), negative));
      return Ops::Min16(Ops::Max16(sum, Ops::Zero()), K16(255));
    }
  };

  struct Addition {
    static V Lanes(V d, V s, V w) {
      return Ops::Min16(Ops::Add16(d, Ops::template Srl16<8>(Ops::Mul16(s, w))), K16(255));
    }
  };

  // The image pixels themselves.
  struct ImageSource {
    const std::uint32_t* pixels;
    V Load(int i) const { return Ops::Load(pixels + i); }
  };

  // The colour as an image pixel whose alpha is the mask's.
  struct ColorSource {
    const std::uint32_t* mask;
    V colors;
    V Load(int i) const { return Ops::Or(Ops::And(Ops::Load(mask + i), K32(0xFF000000u)), colors); }
  };

  template <class Mode, class Source>
  static int LightRow(std::uint32_t* dst, const Source& source, int count, int opacity,
                      bool dst_alpha) {
    const V o = K16(static_cast<std::uint32_t>(opacity));
    const V alpha_bits = K32(0xFF000000u);
    int i = 0;
    for (; i + kN <= count; i += kN) {
      const V d = Ops::Load(dst + i);
      const V s = source.Load(i);
      const V sa = Ops::AlphaPairs(s);
      const V a = ScalePairs(sa, o);
      const V colors = ColorsOf(Join(Mode::Lanes(Rb(d), Rb(s), a), Mode::Lanes(Ga(d), Ga(s), a)));
      // a + (255 - a) x d.A / 256 with an alpha channel, else d.A.
      const V alpha =
          dst_alpha
              ? AlphaBitsOf(Ops::Add16(a, ScalePairs(Ops::Sub16(K16(255), a), Ops::AlphaPairs(d))))
              : Ops::And(d, alpha_bits);
      Ops::Store(dst + i, Ops::Select(IsZero32(sa), d, Ops::Or(colors, alpha)));
    }
    return i;
  }

  template <class Mode, ImageRule kRule>
  static void ImageLight(std::uint32_t* dst, const std::uint32_t* src, int count, int opacity,
                         bool dst_alpha) {
    const int done = LightRow<Mode>(dst, ImageSource{src}, count, opacity, dst_alpha);
    Tail(kRule, dst, src, done, count, opacity, dst_alpha);
  }

  template <class Mode, ColorRule kRule>
  static void ColorLight(std::uint32_t* dst, const std::uint32_t* mask, int count,
                         std::uint32_t color, int weight, bool dst_alpha) {
    const int done =
        LightRow<Mode>(dst, ColorSource{mask, K32(color & 0x00FFFFFFu)}, count, weight, dst_alpha);
    ColorTail(kRule, dst, mask, done, count, color, weight, dst_alpha);
  }

  // The weight a >= d.A wins: the winner's pixel, with alpha a when the destination keeps
  // alpha.
  static V MoreOpaque(V d, V a, V winner_colors, V winner, bool dst_alpha) {
    const V won = dst_alpha ? Ops::Or(winner_colors, AlphaBitsOf(a)) : winner;
    return Ops::Select(Ops::CmpGt32(Ops::AlphaPairs(d), a), d, won);
  }

  static void MaxOpaque(std::uint32_t* dst, const std::uint32_t* src, int count, int opacity,
                        bool dst_alpha) {
    const V o = K16(static_cast<std::uint32_t>(opacity));
    int i = 0;
    for (; i + kN <= count; i += kN) {
      const V d = Ops::Load(dst + i);
      const V s = Ops::Load(src + i);
      Ops::Store(dst + i,
                 MoreOpaque(d, ScalePairs(Ops::AlphaPairs(s), o), ColorsOf(s), s, dst_alpha));
    }
    Tail(kImageMaxOpaque, dst, src, i, count, opacity, dst_alpha);
  }

  // ---- colour through a mask -------------------------------------------------------------

  static void ColorFillFaded(std::uint32_t* dst, const std::uint32_t* mask, int count,
                             std::uint32_t color, int weight, bool dst_alpha) {
    const auto e = static_cast<std::uint32_t>(weight);
    const auto channel = [color](int shift) { return (color >> shift) & 0xFFu; };
    // d x (255 - e) + c x e + 255 per colour lane; the alpha lane gives 0 (replaced below)
    // or d.A.
    const V dst_weight = K16(255 - e);
    const V bias_rb = Lanes(channel(0) * e + 255, channel(16) * e + 255);
    const V dst_weight_ga = Lanes(255 - e, dst_alpha ? 0 : 256);
    const V bias_ga = Lanes(channel(8) * e + 255, dst_alpha ? 0 : 255);
    const V e_pairs = K16(e);
    const V fills_empty = K32((color & 0x00FFFFFFu) | (e << 24));
    int i = 0;
    for (; i + kN <= count; i += kN) {
      const V d = Ops::Load(dst + i);
      const V rb = Ops::Add16(Ops::Mul16(Rb(d), dst_weight), bias_rb);
      const V ga = Ops::Add16(Ops::Mul16(Ga(d), dst_weight_ga), bias_ga);
      V out = FromSums(rb, ga);
      if (dst_alpha) {
        out = Ops::Or(out, AlphaBitsOf(Ops::Max16(Ops::AlphaPairs(d), e_pairs)));
        out = Ops::Select(HasNoAlpha(d), fills_empty, out);
      }
      Ops::Store(dst + i, out);
    }
    ColorTail(kColorFillFaded, dst, mask, i, count, color, weight, dst_alpha);
  }

  static void ColorMaskFull(std::uint32_t* dst, const std::uint32_t* mask, int count,
                            std::uint32_t color, int weight, bool dst_alpha) {
    // The colour's alpha is 255 here, so its alpha lane mixes d.A towards 255 with weight m:
    // (255 - d.A) x m / 256 + d.A.
    const V c = K32(color);
    const V c_rb = Rb(c);
    const V c_ga = Ga(c);
    const V full_mask = K16(255);
    const V opaque = K32(0xFF000000u);
    const V colors = ColorsOf(c);
    int i = 0;
    for (; i + kN <= count; i += kN) {
      const V d = Ops::Load(dst + i);
      const V m = Ops::AlphaPairs(Ops::Load(mask + i));
      V out = FromSums(MixSum(RbHigh(d), Rb(d), c_rb, m), MixSum(GaHigh(d), Ga(d), c_ga, m));
      const V untouched = IsZero32(m);
      if (dst_alpha) {
        const V empty = Ops::AndNot(untouched, HasNoAlpha(d));
        out = Ops::Select(empty, Ops::Or(colors, AlphaBitsOf(m)), out);
      } else {
        out = Ops::Select(untouched, d, Ops::Or(out, opaque));
      }
      Ops::Store(dst + i, Ops::Select(Ops::CmpEq32(m, full_mask), c, out));
    }
    ColorTail(kColorMaskFull, dst, mask, i, count, color, weight, dst_alpha);
  }

  static void ColorMaskFaded(std::uint32_t* dst, const std::uint32_t* mask, int count,
                             std::uint32_t color, int weight, bool dst_alpha) {
    const V e = K16(static_cast<std::uint32_t>(weight));
    // With an alpha channel the alpha lane mixes d.A towards 255 with weight g; without one
    // its weight is 0, which keeps d.A.
    const V c_rb = Rb(K32(color));
    const V c_ga = Ga(K32(dst_alpha ? (color | 0xFF000000u) : color));
    const V ga_weight_lanes = K32(dst_alpha ? 0xFFFFFFFFu : 0x0000FFFFu);
    const V colors = ColorsOf(K32(color));
    int i = 0;
    for (; i + kN <= count; i += kN) {
      const V d = Ops::Load(dst + i);
      const V g = ScalePairs(Ops::AlphaPairs(Ops::Load(mask + i)), e);
      V out = FromSums(MixSum(RbHigh(d), Rb(d), c_rb, g),
                       MixSum(GaHigh(d), Ga(d), c_ga, Ops::And(g, ga_weight_lanes)));
      if (dst_alpha) {
        const V empty = Ops::AndNot(IsZero32(g), HasNoAlpha(d));
        out = Ops::Select(empty, Ops::Or(colors, AlphaBitsOf(g)), out);
      }
      Ops::Store(dst + i, out);
    }
    ColorTail(kColorMaskFaded, dst, mask, i, count, color, weight, dst_alpha);
  }

  static void ColorMaxOpaque(std::uint32_t* dst, const std::uint32_t* mask, int count,
                             std::uint32_t color, int weight, bool dst_alpha) {
    const V o = K16(static_cast<std::uint32_t>(weight));
    const V c = K32(color);
    const V colors = ColorsOf(c);
    int i = 0;
    for (; i + kN <= count; i += kN) {
      const V d = Ops::Load(dst + i);
      const V a = ScalePairs(Ops::AlphaPairs(Ops::Load(mask + i)), o);
      Ops::Store(dst + i, MoreOpaque(d, a, colors, c, dst_alpha));
    }
    ColorTail(kColorMaxOpaque, dst, mask, i, count, color, weight, dst_alpha);
  }

  static void Masked(std::uint32_t* dst, const std::uint32_t* src, const std::uint32_t* mask,
                     int count, bool dst_alpha) {
    const V forced_alpha = K32(dst_alpha ? 0u : 0xFF000000u);
    int i = 0;
    for (; i + kN <= count; i += kN) {
      const V d = Ops::Load(dst + i);
      const V s = Ops::Or(Ops::Load(src + i), forced_alpha);
      Ops::Store(dst + i, Ops::Select(HasNoAlpha(Ops::Load(mask + i)), d, s));
    }
    if (i < count) {
      ScalarPixelRows().masked(dst + i, src + i, mask + i, count - i, dst_alpha);
    }
  }

  // ---- the table -------------------------------------------------------------------------

  static void Tail(ImageRule rule, std::uint32_t* dst, const std::uint32_t* src, int done,
                   int count, int opacity, bool dst_alpha) {
    if (done < count) {
      ScalarPixelRows().image[rule](dst + done, src + done, count - done, opacity, dst_alpha);
    }
  }

  static void ColorTail(ColorRule rule, std::uint32_t* dst, const std::uint32_t* mask, int done,
                        int count, std::uint32_t color, int weight, bool dst_alpha) {
    if (done < count) {
      ScalarPixelRows().color[rule](dst + done, mask ? mask + done : nullptr, count - done, color,
                                    weight, dst_alpha);
    }
  }

  static TPixelRows Table() {
    TPixelRows rows{};
    rows.image[kImageNormalFull] = NormalFull;
    rows.image[kImageNormalFaded] = NormalFaded;
    rows.image[kImageNormalSolidFaded] = NormalSolidFaded;
    rows.image[kImageScreen] = ImageLight<Screen, kImageScreen>;
    rows.image[kImageOverlay] = ImageLight<Overlay, kImageOverlay>;
    rows.image[kImageLinearLight] = ImageLight<LinearLight, kImageLinearLight>;
    rows.image[kImageAddition] = ImageLight<Addition, kImageAddition>;
    rows.image[kImageMaxOpaque] = MaxOpaque;
    rows.color[kColorFillFaded] = ColorFillFaded;
    rows.color[kColorMaskFull] = ColorMaskFull;
    rows.color[kColorMaskFaded] = ColorMaskFaded;
    rows.color[kColorScreen] = ColorLight<Screen, kColorScreen>;
    rows.color[kColorOverlay] = ColorLight<Overlay, kColorOverlay>;
    rows.color[kColorLinearLight] = ColorLight<LinearLight, kColorLinearLight>;
    rows.color[kColorAddition] = ColorLight<Addition, kColorAddition>;
    rows.color[kColorMaxOpaque] = ColorMaxOpaque;
    rows.masked = Masked;
    rows.smooth = PackedSmoothRun;
    return rows;
  }
};

}  // namespace qm::packed
