/*
 * Picks a tip's text by name or by a weighted draw, with the random source passed in by the
 * caller.
 */
#include "puzzle/results/tip_choice.h"

#include "widgets/core/widget_values.h"

namespace qm {

namespace {

std::string TipText(const QuillamoreTipDefPtr& tip) {
  const Variant text = tip ? tip->GetPropertyDef("text", Variant("")) : Variant("");
  return text.IsEmpty() ? std::string() : text.AsString();
}

std::int64_t Weight(const QuillamoreTipDefPtr& tip) {
  const std::int64_t weight = tip ? PropertyInt64(tip->GetPropertyDef("probability", Variant(0))).value_or(0) : 0;
  return weight > 0 ? weight : 0;
}

}  // namespace

std::string ChooseTipText(const QuillamoreTipDefCollectionPtr& tips, const std::string& name,
                          const RandomBelow& random_below) {
  if (!tips) return {};
  if (!name.empty()) return TipText(tips->GetTipDef(Variant(name)));
  const int count = tips->GetCount();
  std::int64_t sum = 0;
  for (int i = 0; i < count; ++i) sum += Weight(tips->GetTipDef(Variant(i)));
  if (sum <= 0 || !random_below) return {};
  // Weights 2, 0 and 3 sum to 5: r of 0 or 1 takes the first tip, r of 2 to 4 becomes 0 to 2 and
  // takes the third. A weight of 0 is never above r, so such a tip cannot be drawn.
  std::int64_t r = random_below(sum);
  for (int i = 0; i < count; ++i) {
    const QuillamoreTipDefPtr tip = tips->GetTipDef(Variant(i));
    const std::int64_t weight = Weight(tip);
    if (weight > r) return TipText(tip);
    r -= weight;
  }
  return {};
}

}  // namespace qm
