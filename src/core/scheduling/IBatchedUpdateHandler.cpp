/*
 * Has the scheduler drop a handler's address as the handler is destroyed.
 */
#include "core/scheduling/IBatchedUpdateHandler.h"

#include "core/scheduling/BatchedUpdate.h"

// The derived part is already gone here, so OnBatchedUpdate can no longer be called.
IBatchedUpdateHandler::~IBatchedUpdateHandler() { com::brenhal::core::BatchedUpdate::ForgetHandler(this); }
