#pragma once
// A notification that any number of handlers can subscribe to.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Notification {
  public:
    using Handler = std::function<void(Args...)>;

    /// Subscribes a handler; the returned id unsubscribes it.
    int add(Handler h) {
        handlers_.push_back({nextId_, std::move(h)});
        return nextId_++;
    }
    void remove(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    /// Calls the handlers in the order they subscribed.
    void raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            h(args...);
    }
    std::size_t size() const { return handlers_.size(); }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

} // namespace engine
