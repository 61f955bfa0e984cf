#pragma once

#include <cstdint>
#include <string>

class Mission;

// Playing a mission from its first frame to its result, and the frame clock that times
// every mission frame.

// The millisecond clock at the frame clock's last reading.
extern uint32_t lastFrameMillis;

// The longest step one mission frame takes, in seconds. The per-frame rules hold only
// for short frames: an idle turn rate and a push are damped each frame by a factor that
// falls with frameTime and turns negative for a long frame (Ship::dampingFactor), and
// every motion, timer and due event would take a whole stall (the game stopped in its
// terminal, a swapping machine) in one step and fling the mission. At this length both
// factors stay positive (asserted beside the frame clock); below ten frames a second the
// mission runs slower than the wall clock instead.
constexpr double longestFrameSeconds = 0.1;

// Restarts the frame clock before a mission's first frame.
void startFrameClock();
// Sets `frameTime` to the seconds since the last reading (millisecond steps, 0 within
// the same millisecond), held between 0 and longestFrameSeconds, then reads the clock
// again.
void tickFrameClock();

// Plays one level file and returns -2 when there is no such file (the menu music plays
// on) or it cannot be read, -1 when the mission was lost, otherwise the percentage of
// the convoy that survived.
int32_t runMission(const std::string& path);

// Runs a started mission, one paced frame at a time, until it asks to exit; then the
// menu music "Duty Calls" starts again at volume 0.5, input left over from the mission
// is dropped, and the result is returned as runMission gives it.
int32_t playMission(Mission& mission);
