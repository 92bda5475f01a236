#pragma once
// AudioOf: the road of a window to the player of the gateway's audio, through the host of its tree
// (CWindowHost::GetAudio).
class CZVWindow;
class IAudioPlayer;

// The player of the host of the window's tree; null for a window outside a host's tree (or
// null), and under a host that plays no sound.
IAudioPlayer* AudioOf(CZVWindow* window);
