#pragma once
// Registers with the shell the pages of its own commands and screens: the login, home and web
// pages, the font page and the self-update page. The program calls it once at start, before the
// main window is made.
void RegisterShellPages();
