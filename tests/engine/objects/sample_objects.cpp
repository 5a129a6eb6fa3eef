/*
 * Registers two of the sample classes under their type strings, at most once per process.
 */
#include "tests/engine/objects/sample_objects.h"

namespace qm::testing {

void RegisterSampleClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterObjectClass<TSample>("test_sample");
  RegisterObjectClass<TPlainNamed>("test_plain_named");
}

}  // namespace qm::testing
