#pragma once

// The shared bound on alias and path chains: every step that follows an alias or hops to
// another widget's lookup holds one of these while it runs.

namespace qm {

class TPropertyChainStep {
 public:
  static constexpr int kLimit = 64;
  TPropertyChainStep() : allowed_(depth_ < kLimit) { ++depth_; }
  ~TPropertyChainStep() { --depth_; }
  TPropertyChainStep(const TPropertyChainStep&) = delete;
  TPropertyChainStep& operator=(const TPropertyChainStep&) = delete;
  // False once the chain is deeper than the limit: the step then gives up.
  bool Allowed() const { return allowed_; }

 private:
  static inline thread_local int depth_ = 0;
  bool allowed_;
};

}  // namespace qm
