#pragma once
// What the gateway's keypads share: each key goes to the gateway as
// ZVM_UI_KEYPADKEY with the device and the audio zone; nothing else leaves
// a keypad.

// Sends the key code of the keypad of that device; 1.
int SendKeypadKey(int deviceId, int code);
