#pragma once

// The top of a benchmarked widget tree with nothing behind it but, at most, an engine: no
// window, event handler or widget factory, and dirty rectangles go nowhere unless a
// benchmark says where.

#include <string>
#include <string_view>

#include "engine/objects/named_object.h"
#include "widgets/widget_owner.h"

namespace bench_support {

class TBareOwner : public qm::TNamedObject, public virtual qm::IWidgetOwner {
 public:
  explicit TBareOwner(qm::IEngine* engine = nullptr) : engine_(engine) {}
  void SetEngine(qm::IEngine* engine) { engine_ = engine; }

  qm::IEngine* GetEngine() override { return engine_; }
  qm::WindowPtr GetWindow() override { return nullptr; }
  qm::EventHandlerPtr GetEventHandler() override { return nullptr; }
  qm::TPoint ScreenToLocal(const qm::TPoint& point) override { return point; }
  qm::WidgetPtr CreateWidgetFromFactory(std::string_view, const qm::ParamCollectionPtr&) override { return nullptr; }
  qm::WidgetPtr FindWidget(std::string_view) override { return nullptr; }
  std::string GetFullName() override { return "bench"; }
  void InvalidateRect(const qm::TRect&) override {}

 private:
  qm::IEngine* engine_;
};

}  // namespace bench_support
