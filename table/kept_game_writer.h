#pragma once
// Keeps the game in progress on disk as it changes, on a thread of its own where the
// build has threads: a write never costs a frame. Only the latest text waits to be
// written (an older one that has not started is dropped), and a removal waits in the
// same place, so the file always ends as the last request left it.

#include "platform/settings.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class KeptGameWriter {
  public:
    /// Writes `document` of `storage`, which must outlive the writer; on the calling
    /// thread unless `offThread`.
    KeptGameWriter(engine::SettingsStorage& storage, std::string document, bool offThread);
    /// Writes what still waits, then ends.
    ~KeptGameWriter();
    KeptGameWriter(const KeptGameWriter&) = delete;
    KeptGameWriter& operator=(const KeptGameWriter&) = delete;

    void write(std::string text);
    void remove();
    /// Returns once every request made so far is on disk.
    void flush();

  private:
    /// A text to write, or none for a removal.
    using Request = std::optional<std::string>;
    void carryOut(const Request& request);
    void run();

    engine::SettingsStorage& storage_;
    std::string document_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Request> waiting_;
    bool busy_ = false, stopping_ = false;
    bool failed_ = false; ///< the last write failed, and said so (touched by one thread)
    std::thread thread_;
};
