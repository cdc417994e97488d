// A tiny synchronous signal: handlers run in subscription order, before emit returns.
// A subscription returns a Connection; dropping it (when its holder is destroyed)
// disconnects, so a screen never receives signals after it is gone.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Qt defines `emit` as an empty macro (and `slots`, `signals` too, so no name here uses
// them); keep it away from Signal::emit whatever the include order of the includer.
#pragma push_macro("emit")
#undef emit

namespace tw {

class Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            reset();
            _disconnect = std::exchange(other._disconnect, {});
        }
        return *this;
    }
    ~Connection() { reset(); }
    void reset() {
        if (_disconnect) std::exchange(_disconnect, {})();
    }

  private:
    std::function<void()> _disconnect;
};

template <typename... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Connection connect(Handler handler) {
        const int id = _next_id++;
        _slots->push_back({id, std::move(handler)});
        std::weak_ptr<std::vector<Slot>> weak = _slots;
        return Connection([weak, id] {
            if (auto live = weak.lock()) {
                std::erase_if(*live, [id](const Slot& s) { return s.id == id; });
            }
        });
    }

    // A handler may connect or disconnect others while it runs: a handler connected during
    // an emit first runs on the next one, and one disconnected during an emit is not called.
    void emit(Args... args) const {
        std::vector<int> ids;
        for (const auto& slot : *_slots)
            ids.push_back(slot.id);
        const auto held = _slots;  // keeps the list alive if the signal's owner goes away
        for (int id : ids) {
            auto it = std::find_if(held->begin(), held->end(),
                                   [id](const Slot& s) { return s.id == id; });
            if (it == held->end()) continue;
            const Handler handler = it->handler;  // the slot may be erased while it runs
            handler(args...);
        }
    }

    size_t size() const { return _slots->size(); }

  private:
    struct Slot {
        int id;
        Handler handler;
    };
    std::shared_ptr<std::vector<Slot>> _slots = std::make_shared<std::vector<Slot>>();
    int _next_id = 0;
};

}  // namespace tw

#pragma pop_macro("emit")
