/*
 * Keeps one stored document up to date from a worker thread, or directly in the caller when there
 * is none. Callers leave the newest request in a single slot under the mutex; the worker takes it
 * out and does the storage work unlocked.
 */
#include "table/kept_game_writer.h"

#include "platform/threads.h"

#include <cstdio>
#include <utility>

KeptGameWriter::KeptGameWriter(engine::SettingsStorage& storage, std::string document,
                               bool offThread)
    : storage_(storage), document_(std::move(document)) {
    if (offThread && engine::kHaveThreads) thread_ = std::thread([this] { run(); });
}

KeptGameWriter::~KeptGameWriter() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // The worker heeds this only once the slot is empty, so a last request is still carried
        // out before the join returns.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void KeptGameWriter::write(std::string text) {
    if (!thread_.joinable()) return carryOut(std::move(text));
    {
        std::lock_guard lock(mutex_);
        // Replaces a request not yet begun: if B and then C arrive while A is being saved, B is
        // skipped.
        waiting_ = Request(std::move(text));
    }
    changed_.notify_all();
}

void KeptGameWriter::remove() {
    if (!thread_.joinable()) return carryOut(std::nullopt);
    {
        std::lock_guard lock(mutex_);
        // A filled slot holding an empty request means removal; an empty slot means nothing to do.
        waiting_ = Request();
    }
    changed_.notify_all();
}

void KeptGameWriter::flush() {
    std::unique_lock lock(mutex_);
    // The slot empties before the storage work starts, so busy_ must be checked too.
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void KeptGameWriter::carryOut(const Request& request) {
    std::string why;
    if (!request)
        storage_.removeDocument(document_);
    else if (storage_.writeDocument(document_, *request, why))
        failed_ = false;
    else if (!std::exchange(failed_, true)) // said once, until a save succeeds again
        std::fprintf(stderr, "pyramid: the game cannot be saved: %s\n", why.c_str());
}

void KeptGameWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return; // stopping, with nothing left to write
        Request request = std::move(*waiting_);
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        carryOut(request);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}
