// How many objects and locks of this library are alive: a library may be unloaded only at none. Every
// server library links its own copy, so each counts only its own objects.
#pragma once

namespace com::module_usage {

void add();
void remove();
long count();

}  // namespace com::module_usage
