/*
 * Keeps handlers in buckets that count frames down, and calls a bucket's handlers when its
 * countdown runs out. Registering and unregistering only fill queues; Update reclaims emptied
 * buckets, drains removals, then additions, and walks the buckets last. A handler's position is
 * one shared record, seen by the tracker, its index and any queued removal, so a shift made once
 * reaches them all. Destroyed handlers and scene unloads bypass the queues, and the calling and
 * walking flags keep them from changing lists that are being walked.
 */
#include "core/scheduling/BatchedUpdate.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace com::brenhal::core {

namespace {
// Every live scheduler, so that a handler's destructor can reach the one it is in. Never
// freed: handlers with static storage may be destroyed after any other static.
std::vector<BatchedUpdate*>& LiveSchedulers() {
  static auto* live = new std::vector<BatchedUpdate*>();
  return *live;
}
}  // namespace

// ---- BatchUpdateBucket ------------------------------------------------------------------

BatchedUpdate::BatchUpdateInstance::BatchUpdateBucket::BatchUpdateBucket(int currentInterval, int interval)
    : _remainingIntervalToUpdate(currentInterval), _interval(interval) {}

// Leaves out the holes a walk may have made, so the result has as many entries as the handler
// count even in the middle of a call.
std::vector<IBatchedUpdateHandler*> BatchedUpdate::BatchUpdateInstance::BatchUpdateBucket::HashSetForIBatchHandler()
    const {
  std::vector<IBatchedUpdateHandler*> out;
  for (IBatchedUpdateHandler* h : _handlers)
    if (h) out.push_back(h);
  return out;
}

bool BatchedUpdate::BatchUpdateInstance::BatchUpdateBucket::Contains(const IBatchedUpdateHandler* handler) const {
  // Null is refused first because a hole is itself a null entry and would match.
  return handler && std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end();
}

bool BatchedUpdate::BatchUpdateInstance::BatchUpdateBucket::Add(IBatchedUpdateHandler* handler) {
  if (Contains(handler)) return false;
  _handlers.push_back(handler);
  ++_numberOfHandlers;
  return true;
}

bool BatchedUpdate::BatchUpdateInstance::BatchUpdateBucket::Remove(const IBatchedUpdateHandler* handler) {
  auto it = std::find(_handlers.begin(), _handlers.end(), handler);
  if (!handler || it == _handlers.end()) return false;
  if (_calling) {
    // The walk in Step is indexing this list; leave a hole and close it after the walk.
    *it = nullptr;
    _hasHoles = true;
  } else {
    _handlers.erase(it);
  }
  // Counted down at once even when only a hole was made, so the count, not the list's size, tells
  // whether the bucket is empty.
  --_numberOfHandlers;
  return true;
}

// With interval 3 and a starting countdown of 2, the first frame leaves 1 and skips, the second
// reaches 0 and calls, and the restart at 3 puts the next call three frames later. The stop flag
// is a reference because a handler called here can set it.
void BatchedUpdate::BatchUpdateInstance::BatchUpdateBucket::Step(const bool& stop) {
  if (--_remainingIntervalToUpdate > 0) return;
  _calling = true;
  // The handler is not touched after its call returns, so it may destroy itself during its own
  // turn; its slot then becomes a hole.
  for (std::size_t i = 0; i < _handlers.size() && !stop; ++i)
    if (IBatchedUpdateHandler* h = _handlers[i]) h->OnBatchedUpdate();
  _calling = false;
  if (_hasHoles) {
    std::erase(_handlers, nullptr);
    _hasHoles = false;
  }
  _remainingIntervalToUpdate = _interval;
}

// ---- BatchUpdateInstance ----------------------------------------------------------------

BatchedUpdate::BatchUpdateInstance::BatchUpdateInstance(int interval) : _interval(interval) {}

// Deals handlers out in turn: with interval 3 the first three open buckets 0, 1 and 2, and the
// fourth joins bucket 0. If removals left one bucket while the next position is 2, a new bucket
// starts with countdown 2 but sits at position 1, which is the position returned. A bucket is
// added only while there are fewer than the interval, so the list never outgrows it.
int BatchedUpdate::BatchUpdateInstance::AddToBucket(IBatchedUpdateHandler* handler) {
  const int c = _currentBucketIndex;
  int position = c;
  if (c >= NumberOfActiveBucket()) {
    // After removals the list may be shorter than c; the new bucket keeps the countdown of
    // position c (so its phase stays spread) but sits at the end of the list.
    _buckets.emplace_back(c, _interval);
    position = NumberOfActiveBucket() - 1;
  }
  _buckets[static_cast<std::size_t>(position)].Add(handler);
  _currentBucketIndex = c + 1 >= _interval ? 0 : c + 1;
  return position;
}

// An emptied bucket stays in the list; the caller decides when reclaiming it may shift the other
// positions.
bool BatchedUpdate::BatchUpdateInstance::RemovedFromBucket(const IBatchedUpdateHandler* handler, int bucketIndex) {
  if (bucketIndex < 0 || bucketIndex >= NumberOfActiveBucket()) return false;
  return _buckets[static_cast<std::size_t>(bucketIndex)].Remove(handler);
}

// ---- BatchedUpdate ----------------------------------------------------------------------

BatchedUpdate::BatchedUpdate() { LiveSchedulers().push_back(this); }

BatchedUpdate::~BatchedUpdate() {
  std::erase(LiveSchedulers(), this);
  // The subscription's callback captures this object, so it must not outlive it. After OnDestroy
  // the token is 0 and nothing is removed twice.
  if (_sceneUnloadedToken) Engine::SceneManager::sceneUnloaded().Remove(_sceneUnloadedToken);
}

void BatchedUpdate::CreateSingletonReference() { CreateInstance("BatchUpdate"); }

void BatchedUpdate::ForgetHandler(IBatchedUpdateHandler* handler) {
  for (BatchedUpdate* scheduler : LiveSchedulers()) scheduler->Forget(handler);
}

void BatchedUpdate::Awake() {
  // A scheduler that does not get the claim never subscribes to scene unloads, and its token stays
  // 0.
  if (!ClaimInstance()) return;
  _sceneUnloadedToken =
      Engine::SceneManager::sceneUnloaded().Add([this](Engine::Scene* scene) { OnSceneUnloaded(scene); });
}

void BatchedUpdate::OnDestroy() {
  if (_sceneUnloadedToken) Engine::SceneManager::sceneUnloaded().Remove(_sceneUnloadedToken);
  _sceneUnloadedToken = 0;
  SingletonBehaviour::OnDestroy();
}

void BatchedUpdate::RegisterToBatchedUpdate(IBatchedUpdateHandler* batchUpdateHandler, int batchInterval) {
  if (!batchUpdateHandler) {
    Engine::Log::Error("BatchedUpdate : cannot register a null handler");
    return;
  }
  // The first pending request wins: a second one with another interval changes nothing.
  if (_hashSetForTheQueueToBeAdded.count(batchUpdateHandler)) return;
  // Once a scene unload has been seen in the middle of a walk, every registered handler is
  // about to be forgotten, so registering again must not be refused.
  if (_trackerIndex.count(batchUpdateHandler) && !_forgetAfterWalk) return;
  _hashSetForTheQueueToBeAdded.insert(batchUpdateHandler);
  // Intervals such as 0, -5 and 1 are all stored as 1, so they share one instance.
  _queueToAdd.push_back({batchUpdateHandler, batchInterval < 2 ? 1 : batchInterval});
}

void BatchedUpdate::UnregisterFromBatchedUpdate(IBatchedUpdateHandler* batchUpdateHandler) {
  auto it = _trackerIndex.find(batchUpdateHandler);
  if (it == _trackerIndex.end()) return;
  // Two calls before the next frame queue two entries; the second no longer finds the handler in a
  // bucket and is passed over.
  _queueToRemove.push_back({batchUpdateHandler, it->second});
}

// Stays true after an unregister call until the removal is applied in the next frame.
bool BatchedUpdate::IsUpdateThreadRunning(const IBatchedUpdateHandler* batchedUpdateHandler) const {
  return _trackerIndex.count(batchedUpdateHandler) > 0;
}

int BatchedUpdate::HasThisInstance(int interval) const {
  for (std::size_t k = 0; k < _instances.size(); ++k)
    if (_instances[k].Interval() == interval) return static_cast<int>(k);
  return -1;
}

int BatchedUpdate::HasTheKeyInBatchUpdateTracker(const IBatchedUpdateHandler* handler) const {
  for (std::size_t i = 0; i < _tracker.size(); ++i)
    if (_tracker[i].handler == handler) return static_cast<int>(i);
  return -1;
}

// The record belongs to the tracker and changes as positions shift, so the pointer should not be
// kept past the handler's removal.
const BatchedUpdate::UpdateInfo* BatchedUpdate::GetUpdateInfoInBatchedUpdateTracker(int index) const {
  if (index < 0 || index >= static_cast<int>(_tracker.size())) return nullptr;
  return _tracker[static_cast<std::size_t>(index)].updateInfo.get();
}

void BatchedUpdate::Update() {
  // Buckets emptied by destroyed handlers are reclaimed here, outside the walk, where erasing them
  // cannot disturb an iteration.
  if (_needsClearing) {
    BucketClearerController();
    InstancesClearerController();
    _needsClearing = false;
  }
  StrightRemove();
  StrightAdd();

  _walking = true;
  // The instance and bucket lists keep their shape during this walk: handlers can only queue
  // requests, destruction only takes a handler out of its bucket, and an unload is put off. That
  // keeps the bucket reference below valid.
  for (std::size_t k = 0; k < _instances.size() && !_forgetAfterWalk; ++k) {
    auto& buckets = _instances[k]._buckets;
    for (std::size_t b = 0; b < buckets.size() && !_forgetAfterWalk; ++b) buckets[b].Step(_forgetAfterWalk);
  }
  _walking = false;
  if (_forgetAfterWalk) {
    _forgetAfterWalk = false;
    ForgetRegisteredHandlers();
  }
}

void BatchedUpdate::StrightRemove() {
  while (!_queueToRemove.empty()) {
    RemoveInfo r = std::move(_queueToRemove.front());
    _queueToRemove.pop_front();
    // Read only now, because earlier removals may have shifted it. With two queued handlers alone
    // in buckets 0 and 1, removing the first erases bucket 0 and moves the second's record to 0,
    // where it is then found.
    const UpdateInfo at = *r.updateInfo;
    if (at.instanceIndex < 0 || at.instanceIndex >= NumberOfInstances()) continue;
    if (!_instances[static_cast<std::size_t>(at.instanceIndex)].RemovedFromBucket(r.batchedUpdateHandler,
                                                                                   at.bucketIndex))
      continue;
    BucketClearerController();
    InstancesClearerController();
    EraseFromTracker(r.batchedUpdateHandler);
  }
}

void BatchedUpdate::StrightAdd() {
  while (!_queueToAdd.empty()) {
    AddInfo a = _queueToAdd.front();
    _queueToAdd.pop_front();
    int k = HasThisInstance(a.batchInterval);
    if (k < 0) {
      _instances.emplace_back(a.batchInterval);
      k = NumberOfInstances() - 1;
    }
    const int b = _instances[static_cast<std::size_t>(k)].AddToBucket(a.batchedUpdateHandler);
    // One record goes to both the list and the index; separate copies would drift apart, since
    // shifts walk the list while lookups use the index.
    auto info = std::make_shared<UpdateInfo>(UpdateInfo{k, b});
    _tracker.push_back({a.batchedUpdateHandler, info});
    _trackerIndex[a.batchedUpdateHandler] = std::move(info);
    _hashSetForTheQueueToBeAdded.erase(a.batchedUpdateHandler);
  }
}

void BatchedUpdate::BucketClearerController() {
  for (std::size_t k = 0; k < _instances.size(); ++k) {
    auto& buckets = _instances[k]._buckets;
    // From the back, so the positions still to remove stay valid.
    for (int p = static_cast<int>(buckets.size()) - 1; p >= 0; --p) {
      if (buckets[static_cast<std::size_t>(p)].NumberOfBatchedUpdateHandlerInBucket() != 0) continue;
      buckets.erase(buckets.begin() + p);
      ShiftBucketIndexForRemoving(static_cast<int>(k), p);
    }
  }
}

// Must follow the bucket clearing, which is what leaves an instance without buckets. Dropping an
// instance also drops its dealing position, so the same interval later starts again at bucket 0.
void BatchedUpdate::InstancesClearerController() {
  for (int p = NumberOfInstances() - 1; p >= 0; --p) {
    if (_instances[static_cast<std::size_t>(p)].NumberOfActiveBucket() != 0) continue;
    _instances.erase(_instances.begin() + p);
    ShiftInstanceIndexForRemoving(p);
  }
}

// Removing bucket 1 turns records 2 and 3 of the same instance into 1 and 2; record 0 and other
// instances are unaffected.
void BatchedUpdate::ShiftBucketIndexForRemoving(int instanceIndex, int removedBucketIndex) {
  for (auto& entry : _tracker)
    if (entry.updateInfo->instanceIndex == instanceIndex && entry.updateInfo->bucketIndex > removedBucketIndex)
      --entry.updateInfo->bucketIndex;
}

void BatchedUpdate::ShiftInstanceIndexForRemoving(int removingIndex) {
  for (auto& entry : _tracker)
    if (entry.updateInfo->instanceIndex > removingIndex) --entry.updateInfo->instanceIndex;
}

void BatchedUpdate::OnSceneUnloaded(Engine::Scene*) {
  // A handler may load a scene at once from inside its call; the lists cannot change under
  // the walk, so the walk stops and the forgetting happens right after it.
  if (_walking) {
    // Step watches this same flag, so the remaining handlers of the current bucket are skipped as
    // well.
    _forgetAfterWalk = true;
    return;
  }
  ForgetRegisteredHandlers();
}

// The add queue and its set are left alone together, so registrations made during the interrupted
// walk are applied in the next frame.
void BatchedUpdate::ForgetRegisteredHandlers() {
  _tracker.clear();
  _trackerIndex.clear();
  _instances.clear();
  _queueToRemove.clear();
  _needsClearing = false;
}

void BatchedUpdate::Forget(IBatchedUpdateHandler* handler) {
  if (_hashSetForTheQueueToBeAdded.erase(handler))
    std::erase_if(_queueToAdd, [handler](const AddInfo& a) { return a.batchedUpdateHandler == handler; });
  std::erase_if(_queueToRemove, [handler](const RemoveInfo& r) { return r.batchedUpdateHandler == handler; });
  // No early return above: after an unload seen during a walk, a handler can be registered and
  // pending at once, and both traces must go.
  auto it = _trackerIndex.find(handler);
  if (it == _trackerIndex.end()) return;
  const UpdateInfo at = *it->second;
  if (at.instanceIndex >= 0 && at.instanceIndex < NumberOfInstances())
    _instances[static_cast<std::size_t>(at.instanceIndex)].RemovedFromBucket(handler, at.bucketIndex);
  EraseFromTracker(handler);
  // Reclaiming an emptied bucket shifts positions; not in the middle of a walk.
  _needsClearing = true;
}

void BatchedUpdate::EraseFromTracker(const IBatchedUpdateHandler* handler) {
  _trackerIndex.erase(handler);
  std::erase_if(_tracker, [handler](const TrackerEntry& e) { return e.handler == handler; });
}

}  // namespace com::brenhal::core
