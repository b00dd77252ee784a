#pragma once

class CAudio_Data;
class CDeviceStore;
struct CDeviceProgram;

/// Programs with distinct values in every kind of group, for round trips through a unit.
namespace ShapedPrograms {
/// Shapes `program` by `seed`: name "ProgN", channel names, gains, delays, polarity, EQ
/// frequencies and gains, limiter thresholds and source masks; change flags cleared.
void shape(CAudio_Data &program, int seed);
/// Fills every slot k with the program shaped by seed k.
void shapeStore(CDeviceStore &store);
/// What a program read from the unit holds: the channel image carries no gate threshold
/// while the gate is off, so the threshold reads 0 there, and a received filter has its
/// second frequency word set to its frequency.
void asTheUnitKeepsIt(CAudio_Data &program);
void asTheUnitKeepsIt(CDeviceProgram &program);
} // namespace ShapedPrograms
