#pragma once
// What the gateway's keypads share: each key goes to the gateway as
// ZVM_UI_KEYPADKEY with the device and the audio zone; nothing else leaves
// a keypad.

class CZVWindow;

// Sends the key code of the keypad of that device to the gateway of the pad's tree; 1.
int SendKeypadKey(CZVWindow& pad, int deviceId, int code);
