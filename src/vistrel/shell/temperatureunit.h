#pragma once
// The gateway's temperature unit, shared by every page that shows a temperature (climate,
// weather): the gateway face of their window tree keeps it.
class CZVWindow;

// 1 when the gateway of the window's tree works in Celsius. Asked once for the tree: while no
// answer has come, every call asks again. Outside a host's tree, Fahrenheit.
bool IsCelsius(CZVWindow* window);
