#pragma once
// Runs `pyramid --headless` as a child process and talks the protocol with it.

#include "mini_json.h"

#include <filesystem>
#include <string>
#include <vector>

class HeadlessProcess {
  public:
    /// Starts the program with these extra arguments (after --headless); its standard
    /// error goes to `errorFile` when one is named.
    explicit HeadlessProcess(const std::vector<std::string>& args,
                             const std::string& errorFile = "");
    ~HeadlessProcess();
    HeadlessProcess(const HeadlessProcess&) = delete;
    HeadlessProcess& operator=(const HeadlessProcess&) = delete;

    /// Sends one command and returns its answer line.
    std::string send(const std::string& command);
    Json ask(const std::string& command) { return Json::parse(send(command)); }
    /// Sends commands without waiting for their answers.
    void sendOnly(const std::string& commands);
    /// The next answer line, to `command` sent before.
    std::string answer(const std::string& command = "");
    /// Kills the program at once (SIGKILL), as a phone kills an app.
    void kill();
    /// Closes the input and returns the exit status.
    int finish();

  private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
};

/// Runs the program to its end with the input given; returns the exit status and what
/// it wrote to standard output and standard error.
struct RunResult {
    int status;
    std::string out;
    std::string err;
};
/// `fileSizeLimit` (bytes) is the largest file the program may write, as `ulimit -f` sets.
RunResult runPyramid(const std::vector<std::string>& args, const std::string& input = "",
                     long fileSizeLimit = 0);

/// A folder of its own for one test (settings, deck files), removed at the end.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    /// Writes a file into the folder; returns its path.
    std::string file(const std::string& name, const std::string& content) const;
};
