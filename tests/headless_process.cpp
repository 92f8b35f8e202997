/*
 * Starts the game binary in a child process and gives tests two ways to use it. HeadlessProcess
 * keeps the child running behind two pipes: commands go down one, answers come back line by line
 * through the other, and text read past a line's end waits in a buffer for the next call.
 * runPyramid instead runs the child to its end on temporary files and collects its status and
 * output. TempDir supplies a scratch folder that lives as long as the object.
 */
#include "headless_process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The pointers lead into the strings of `args`, which must stay alive and unchanged until execv.
// The closing null is how execv finds the end.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> v;
    for (auto& a : args)
        v.push_back(a.data());
    v.push_back(nullptr);
    return v;
}

// Reads from the descriptor's current position, so a file just written has to be rewound first. A
// read error ends the loop like end of file.
std::string readAll(int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        s.append(buf, static_cast<std::size_t>(n));
    return s;
}
} // namespace

HeadlessProcess::HeadlessProcess(const std::vector<std::string>& extra,
                                 const std::string& errorFile) {
    std::vector<std::string> args{PYRAMID_BINARY, "--headless"};
    args.insert(args.end(), extra.begin(), extra.end());
    int in[2], out[2];
    // Close-on-exec: a second program started meanwhile must not hold this one's input open.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        if (!errorFile.empty()) {
            int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ::dup2(err, 2);
        }
        ::close(in[1]);
        ::close(out[0]);
        auto argv = argvOf(args);
        ::execv(argv[0], argv.data());
        // Reached only if execv failed. _Exit leaves without running the exit handlers or flushing
        // the stdio buffers copied from the test process.
        std::_Exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The child's ends are closed in this process by now; with its own copy of the output's write
    // end open, it would never see end of file there.
    toChild_ = in[1];
    fromChild_ = out[0];
}

void HeadlessProcess::sendOnly(const std::string& commands) {
    // A pipe may take only part of the data, so the loop goes on from what was written.
    for (std::size_t done = 0; done < commands.size();) {
        ssize_t n = ::write(toChild_, commands.data() + done, commands.size() - done);
        if (n <= 0) throw std::runtime_error("the game stopped reading");
        done += static_cast<std::size_t>(n);
    }
}

void HeadlessProcess::kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // The child is already reaped, so the destructor must not signal a process number that may
    // since belong to another.
    pid_ = -1;
}

HeadlessProcess::~HeadlessProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (toChild_ >= 0) ::close(toChild_);
    if (fromChild_ >= 0) ::close(fromChild_);
}

std::string HeadlessProcess::send(const std::string& command) {
    std::string line = command + "\n";
    if (::write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("the program stopped reading");
    // Answers come in order, so any left over from `sendOnly` must be fetched first, or this
    // returns the oldest of them.
    return answer(command);
}

std::string HeadlessProcess::answer(const std::string& command) {
    for (;;) {
        // Buffered text is used before the pipe is read: "a\nb\nc" answers "a" and keeps "b\nc"
        // for later calls.
        if (auto nl = buffered_.find('\n'); nl != std::string::npos) {
            std::string answer = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return answer;
        }
        pollfd p{fromChild_, POLLIN, 0};
        // The 20 seconds apply to each wait for data, not to the whole answer.
        if (::poll(&p, 1, 20000) <= 0) throw std::runtime_error("no answer to: " + command);
        char buf[65536];
        ssize_t n = ::read(fromChild_, buf, sizeof buf);
        if (n <= 0) throw std::runtime_error("the program ended before answering: " + command);
        buffered_.append(buf, static_cast<std::size_t>(n));
    }
}

int HeadlessProcess::finish() {
    ::close(toChild_);
    // Marks the input as closed, so the destructor does not close the same number again.
    toChild_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunResult runPyramid(const std::vector<std::string>& extra, const std::string& input,
                     long fileSizeLimit) {
    std::vector<std::string> args{PYRAMID_BINARY};
    args.insert(args.end(), extra.begin(), extra.end());
    char inName[] = "/tmp/pyramid-in-XXXXXX", outName[] = "/tmp/pyramid-out-XXXXXX",
         errName[] = "/tmp/pyramid-err-XXXXXX";
    // Files, unlike pipes, cannot fill up and block the child while this process only waits for
    // it.
    int inFd = ::mkstemp(inName), outFd = ::mkstemp(outName), errFd = ::mkstemp(errName);
    if (::write(inFd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("cannot write the input");
    ::lseek(inFd, 0, SEEK_SET);
    int pid = ::fork();
    if (pid == 0) {
        ::dup2(inFd, 0);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        // Set after the fork, so the limit binds the child and not the test process.
        if (fileSizeLimit > 0) {
            rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        auto argv = argvOf(args);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    // The child shares these file offsets and leaves them at the end of its output, hence the
    // rewinding before the reads.
    RunResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(outFd), readAll(errFd)};
    for (int fd : {inFd, outFd, errFd})
        ::close(fd);
    for (const char* n : {inName, outName, errName})
        ::unlink(n);
    return r;
}

TempDir::TempDir() {
    char name[] = "/tmp/pyramid-test-XXXXXX";
    if (!::mkdtemp(name)) throw std::runtime_error("cannot make a temporary folder");
    path = name;
}

TempDir::~TempDir() {
    std::filesystem::remove_all(path);
}

std::string TempDir::file(const std::string& name, const std::string& content) const {
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(path / name) << content;
    return (path / name).string();
}
