#pragma once
// Registers the climate pages and the climate controls of gateway pages
// with the shell.
void RegisterClimatePages();
