/*
 * Connects the type names used in stored functions to the classes that implement them. It has to
 * run before functions are loaded, because a collection creates each child by its "type".
 */
#include "scripting/functions/register_function_classes.h"

#include "engine/core/abstract_object.h"
#include "scripting/functions/channel_functions.h"
#include "scripting/functions/complex_functions.h"
#include "scripting/functions/eval_function.h"
#include "scripting/functions/montecarlo_function.h"
#include "scripting/functions/paired_column_functions.h"

namespace qm {

void RegisterFunctionClasses() {
  // Shared by all calls, so the registrations run once per process.
  static bool registered = false;
  if (registered) return;
  // Set before the registrations, so a nested call would return at once too.
  registered = true;
  // These names appear in stored data: changing one leaves existing "type" entries without their
  // class. A new function class needs its own line here.
  RegisterObjectClass<TSumFunction>("function_sum");
  RegisterObjectClass<TSubstrFunction>("function_substr");
  RegisterObjectClass<TMultiplyFunction>("function_multiply");
  RegisterObjectClass<TDivisionFunction>("function_division");
  RegisterObjectClass<TPolinom2Function>("function_polinom2");
  RegisterObjectClass<TArithmeticFunction>("function_arithmetic");
  RegisterObjectClass<TRandomFunction>("function_random");
  RegisterObjectClass<TIntRandomFunction>("function_int_random");
  RegisterObjectClass<TMonteCarloFunction>("function_montecarlo");
  RegisterObjectClass<TSwitchFunction>("function_switch");
  RegisterObjectClass<TLinearSegmentFunction>("function_linear_segment");
  RegisterObjectClass<TSinFunction>("function_sin");
  RegisterObjectClass<TIntervalFunction>("function_interval");
  RegisterObjectClass<TPiecewiseLinearInterpolationFunction>("function_piecewise");
  RegisterObjectClass<TEvalFunction>("function_eval");
  RegisterObjectClass<TComplexFunction>("function_complex");
  // Two names for one class, so data using either one loads the same selector.
  RegisterObjectClass<TFuncSelectorFunction>("function_selector");
  RegisterObjectClass<TFuncSelectorFunction>("function_selector_func");
  RegisterObjectClass<TConstSelectorFunction>("function_selector_const");
}

}  // namespace qm
