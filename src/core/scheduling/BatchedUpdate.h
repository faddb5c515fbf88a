#pragma once
// The batched update scheduler: a persistent singleton component that calls registered
// handlers every N frames, spreading the handlers that share one N over the N frames of the
// cycle. Handlers of one interval form one BatchUpdateInstance of up to N buckets; new
// handlers are dealt to bucket positions 0, 1, ..., N-1, 0, ... and each bucket counts
// frames down on its own. Nothing here uses operating-system threads; everything runs in
// the component's per-frame step, which comes before ordinary components (order -100000).
//
// Registration and unregistration are queued and applied at the start of the scheduler's
// next frame (removals first), so handlers may (un)register themselves and others from
// inside OnBatchedUpdate. A bucket created at position p in the frame its registration is
// applied (frame 0) first runs in frame max(p - 1, 0), then every N frames.
//
// Choices of this implementation:
//  - a handler dealt to a bucket position beyond the current buckets (after buckets were
//    removed) goes to a new bucket at the end of the list rather than to a missing one;
//  - a scene unload forgets every registered handler (pending registrations survive) and
//    reclaims all instances and buckets; pending unregistrations are dropped with them;
//  - a handler destroyed while pending or registered is forgotten at once and never called
//    again (its empty bucket is reclaimed at the start of the next frame).
// Main thread only.
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/scheduling/BatchedUpdateConstant.h"
#include "core/scheduling/IBatchedUpdateHandler.h"
#include "platform/event/Event.h"
#include "platform/object/SingletonBehaviour.h"

namespace Engine {
class Scene;
}

namespace com::brenhal::core {

class BatchedUpdate : public Engine::SingletonBehaviour<BatchedUpdate> {
 public:
  static constexpr const char* kSingletonName = "BatchedUpdate";

  // Where a registered handler sits: its instance's position and its bucket's position.
  struct UpdateInfo {
    int instanceIndex = 0;
    int bucketIndex = 0;
  };
  struct AddInfo {
    IBatchedUpdateHandler* batchedUpdateHandler = nullptr;
    int batchInterval = 1;
  };
  // Holds the tracker's own UpdateInfo, so position shifts before it is applied are seen.
  struct RemoveInfo {
    IBatchedUpdateHandler* batchedUpdateHandler = nullptr;
    std::shared_ptr<UpdateInfo> updateInfo;
  };
  struct TrackerEntry {
    IBatchedUpdateHandler* handler = nullptr;
    std::shared_ptr<UpdateInfo> updateInfo;
  };

  // The handlers of one interval N, in up to N buckets.
  class BatchUpdateInstance {
   public:
    // A group of handlers called together every N frames.
    class BatchUpdateBucket {
     public:
      // currentInterval: the first countdown (the bucket's position at creation).
      BatchUpdateBucket(int currentInterval, int interval);

      int NumberOfBatchedUpdateHandlerInBucket() const { return _numberOfHandlers; }
      // The handlers in the order they joined.
      std::vector<IBatchedUpdateHandler*> HashSetForIBatchHandler() const;
      bool Contains(const IBatchedUpdateHandler* handler) const;
      int RemainingIntervalToUpdate() const { return _remainingIntervalToUpdate; }

     private:
      friend class BatchedUpdate;
      friend class BatchUpdateInstance;
      bool Add(IBatchedUpdateHandler* handler);
      bool Remove(const IBatchedUpdateHandler* handler);
      // One frame: counts down and, when the countdown runs out, calls every handler and
      // restarts it. Stops calling once `stop` becomes true.
      void Step(const bool& stop);

      int _numberOfHandlers = 0;
      // A slot is null when its handler was destroyed while the bucket was calling.
      std::vector<IBatchedUpdateHandler*> _handlers;
      int _remainingIntervalToUpdate;
      int _interval;
      bool _calling = false;
      bool _hasHoles = false;
    };

    explicit BatchUpdateInstance(int interval);

    int Interval() const { return _interval; }
    int NumberOfActiveBucket() const { return static_cast<int>(_buckets.size()); }
    const std::vector<BatchUpdateBucket>& BatchUpdateBuckets() const { return _buckets; }

   private:
    friend class BatchedUpdate;
    // Adds the handler at the next bucket position and returns the bucket's position.
    int AddToBucket(IBatchedUpdateHandler* handler);
    // False when there is no such bucket or it does not hold the handler.
    bool RemovedFromBucket(const IBatchedUpdateHandler* handler, int bucketIndex);

    int _interval;
    std::vector<BatchUpdateBucket> _buckets;
    int _currentBucketIndex = 0;
  };

  // Start-up hook: creates the persistent object "BatchUpdate" with the scheduler, once.
  static void CreateSingletonReference();
  // Called by a handler's destructor: every scheduler forgets it at once.
  static void ForgetHandler(IBatchedUpdateHandler* handler);

  BatchedUpdate();
  ~BatchedUpdate() override;

  int ExecutionOrder() const override { return BatchedUpdateConstant::kBatchedUpdateExecutionOrder; }

  // Queues the handler to be called every batchInterval frames (below 2: every frame).
  // Ignored for a handler already pending or registered.
  void RegisterToBatchedUpdate(IBatchedUpdateHandler* batchUpdateHandler, int batchInterval);
  // Queues the removal of a registered handler; ignored for one that is not registered
  // (a pending registration cannot be cancelled).
  void UnregisterFromBatchedUpdate(IBatchedUpdateHandler* batchUpdateHandler);
  // The handler is registered (a pending registration does not count).
  bool IsUpdateThreadRunning(const IBatchedUpdateHandler* batchedUpdateHandler) const;

  int NumberOfInstances() const { return static_cast<int>(_instances.size()); }
  const std::vector<BatchUpdateInstance>& BatchUpdateInstances() const { return _instances; }
  // Every registered handler and its place, in registration order.
  const std::vector<TrackerEntry>& BatchUpdateHandlerTracker() const { return _tracker; }
  // Position of the first instance with this interval, or -1.
  int HasThisInstance(int interval) const;
  // Position of the handler among the tracker's entries, or -1.
  int HasTheKeyInBatchUpdateTracker(const IBatchedUpdateHandler* handler) const;
  // The place recorded at that tracker position, or null.
  const UpdateInfo* GetUpdateInfoInBatchedUpdateTracker(int index) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void StrightRemove();
  void StrightAdd();
  void BucketClearerController();
  void InstancesClearerController();
  void ShiftBucketIndexForRemoving(int instanceIndex, int removedBucketIndex);
  void ShiftInstanceIndexForRemoving(int removingIndex);
  void OnSceneUnloaded(Engine::Scene* scene);
  void ForgetRegisteredHandlers();
  void Forget(IBatchedUpdateHandler* handler);
  void EraseFromTracker(const IBatchedUpdateHandler* handler);

  std::vector<TrackerEntry> _tracker;
  std::unordered_map<const IBatchedUpdateHandler*, std::shared_ptr<UpdateInfo>> _trackerIndex;
  std::vector<BatchUpdateInstance> _instances;
  std::unordered_set<const IBatchedUpdateHandler*> _hashSetForTheQueueToBeAdded;
  std::deque<AddInfo> _queueToAdd;
  std::deque<RemoveInfo> _queueToRemove;
  Engine::EventToken _sceneUnloadedToken = 0;
  bool _walking = false;
  bool _forgetAfterWalk = false;
  bool _needsClearing = false;
};

}  // namespace com::brenhal::core
