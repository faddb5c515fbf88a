#pragma once
// The toolkit module's entry point: registers its component and data-asset types with the
// type registry, adds its start-up hooks ("BatchedUpdate", then "CentralDelay", in the
// orders of BatchedUpdateConstant) and a shutdown hook that forgets its static state at the
// end of a run (saved-data key lists, the global pool, the scene transition flag, the layer table; the
// singletons forget themselves).
// Call once before the runtime boots; calling again is harmless.
namespace com::brenhal::core {

void RegisterModule();

}  // namespace com::brenhal::core
