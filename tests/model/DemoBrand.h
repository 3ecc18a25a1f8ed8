#pragma once
// The maker whose folder the demo medium's documents and pictures stand in.
#include <string>

inline const std::string kDemoBrand = "Qor-Pelvanor";
