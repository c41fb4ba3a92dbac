// The one mark of an entry point of an engine library (ovrm, ovralg, ovrext, ovrrep): a C name, visible
// outside the library while everything else the library links stays hidden. Hosts and rule modules find
// entry points by these names.
#pragma once

#define OVR_EXPORT extern "C" [[gnu::visibility("default")]]
