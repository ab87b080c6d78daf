#pragma once

// What the state box shows of the player. The values are those the rest of the program has
// always used: the blink's blank phase 0, playing 1, paused 2, stopped 3.
enum class PlayState : int { Blank = 0, Playing = 1, Paused = 2, Stopped = 3 };

// Texts of the state box, indexed by PlayState.
inline const char* const PlayStateText[4] = {"", "Playing", "Paused", "Stoped"};

inline const char* PlayStateName(PlayState s) { return PlayStateText[int(s)]; }
