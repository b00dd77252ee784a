#pragma once

#include "UnitState.h"

#include <string>

/// The file in which the virtual unit keeps its memory between runs: the settings, the
/// running program and the 30 stored programs as their wire images. A little-endian byte
/// stream: the tag "CVUNITS1", the layout code, the settings, then slots 0..30 (name
/// field, 4 input images, 8 output images). Written to a temporary file and renamed, so an
/// interrupted save leaves the previous file whole.
class CUnitStateFile {
public:
    /// Saves the state; false with a reason in `error` when the file cannot be written.
    static bool save(const CUnitState &state, const std::string &path, std::string *error = nullptr);
    /// Loads into `state`; false (state untouched) when the file is missing, short, or not a
    /// unit state file. A file saved under another layout has its gain words moved by the
    /// difference of the two gain offsets, so every gain keeps its value in dB.
    static bool load(CUnitState &state, const std::string &path, std::string *error = nullptr);

    static constexpr const char *kTag = "CVUNITS1";
    static constexpr int kTagSize = 8;
    /// Bytes in a valid file.
    static int fileSize();
};
