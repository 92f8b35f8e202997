#pragma once
// The two ways to run the game.

#include "app/options.h"

#include <iosfwd>

/// Headless mode: the protocol on standard input and output. Returns the exit status.
int runHeadless(const Options& options);
/// The window. Returns the exit status.
int runWindow(const Options& options);
/// `--solve`: answers for deals, one JSON line each. Returns the exit status.
int runSolve(const Options& options);
/// `--solve --deck -`: one deal a line from `in`, answered in order on `out`; a bad line
/// gets an error object and the exit status 2 at the end.
int solveLines(std::istream& in, std::ostream& out, rules::Set rules = rules::Set::Easy);
