/*
 * Hands a dying handler's address to BatchedUpdate::ForgetHandler, after its derived parts are
 * destroyed.
 */
#include "core/IBatchedUpdateHandler.h"

#include "core/BatchedUpdate.h"

IBatchedUpdateHandler::~IBatchedUpdateHandler() { com::brenhal::core::BatchedUpdate::ForgetHandler(this); }
