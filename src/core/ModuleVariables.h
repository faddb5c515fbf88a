#pragma once
// The runner framework reads the same shared variables, references and scene transitions
// under the names Module::Variables::*. They are one implementation, not a copy: a value
// written through either name is the same value, and content uses the same type names.
#include "core/BoolReference.h"
#include "core/BoolVariable.h"
#include "core/FloatReference.h"
#include "core/FloatVariable.h"
#include "core/IntReference.h"
#include "core/IntVariables.h"
#include "core/LayerReference.h"
#include "core/LayerVariable.h"
#include "core/RangeReference.h"
#include "core/RangeVariable.h"
#include "core/SceneReference.h"
#include "core/SceneTransitionController.h"
#include "core/SceneVariable.h"
#include "core/StringReference.h"
#include "core/StringVariable.h"
#include "core/TagReference.h"
#include "core/TagVariable.h"

namespace Module::Variables {
using com::brenhal::core::BoolReference;
using com::brenhal::core::BoolVariable;
using com::brenhal::core::FloatReference;
using com::brenhal::core::FloatVariable;
using com::brenhal::core::IntReference;
using com::brenhal::core::IntVariables;
using com::brenhal::core::LayerReference;
using com::brenhal::core::LayerVariable;
using com::brenhal::core::RangeReference;
using com::brenhal::core::RangeVariable;
using com::brenhal::core::SceneReference;
using com::brenhal::core::SceneTransitionController;
using com::brenhal::core::SceneVariable;
using com::brenhal::core::StringReference;
using com::brenhal::core::StringVariable;
using com::brenhal::core::TagReference;
using com::brenhal::core::TagVariable;
}  // namespace Module::Variables
