#pragma once
// The runner framework reads the same shared variables, references and scene transitions
// under the names Module::Variables::*. They are one implementation, not a copy: a value
// written through either name is the same value, and content uses the same type names.
#include "core/variables/BoolReference.h"
#include "core/variables/BoolVariable.h"
#include "core/variables/FloatReference.h"
#include "core/variables/FloatVariable.h"
#include "core/variables/IntReference.h"
#include "core/variables/IntVariables.h"
#include "core/variables/LayerReference.h"
#include "core/variables/LayerVariable.h"
#include "core/variables/RangeReference.h"
#include "core/variables/RangeVariable.h"
#include "core/variables/SceneReference.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/variables/SceneVariable.h"
#include "core/variables/StringReference.h"
#include "core/variables/StringVariable.h"
#include "core/variables/TagReference.h"
#include "core/variables/TagVariable.h"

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
