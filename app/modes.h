#pragma once
// The two ways to run the game.

#include "app/options.h"

/// Headless mode: the protocol on standard input and output. Returns the exit status.
int runHeadless(const Options& options);
/// The window. Returns the exit status.
int runWindow(const Options& options);
/// `--solve`: answers for deals, one JSON line each. Returns the exit status.
int runSolve(const Options& options);
