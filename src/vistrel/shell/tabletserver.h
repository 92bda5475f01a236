#pragma once
// The gateway connection the pages and controls of the tablet talk through.
class CZVServer;

// The main window's connection to the gateway, or null early at start-up and
// late at shut-down, when there is no main window.
CZVServer* GetTabletServer();
