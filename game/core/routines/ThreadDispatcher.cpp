#include "game/core/routines/ThreadDispatcher.h"

#include "engine/core/GameObject.h"
#include "game/core/startup/SoleInstance.h"

#include <atomic>

namespace Tarvo::Utilities {
namespace {

// A lock-free queue of many producers and one consumer (the main thread): a producer swaps
// its node in at the head and then links it, so it never waits for another thread. A node
// that is swapped in but not yet linked is simply seen on the next drain.
class InvokeQueue {
public:
    InvokeQueue() : head_(new Node), tail_(head_.load()) {}
    ~InvokeQueue() {
        while (Node* n = tail_) {
            tail_ = n->next.load();
            delete n;
        }
    }
    InvokeQueue(const InvokeQueue&) = delete;
    InvokeQueue& operator=(const InvokeQueue&) = delete;

    void Push(std::function<void()> action) {
        Node* node = new Node;
        node->action = std::move(action);
        Node* previous = head_.exchange(node, std::memory_order_acq_rel);
        previous->next.store(node, std::memory_order_release);
    }

    bool TryPop(std::function<void()>& out) {
        Node* tail = tail_;
        Node* next = tail->next.load(std::memory_order_acquire);
        if (!next) return false;
        out = std::move(next->action);
        next->action = nullptr;
        tail_ = next;
        delete tail;
        return true;
    }

private:
    struct Node {
        std::atomic<Node*> next{nullptr};
        std::function<void()> action;
    };
    std::atomic<Node*> head_;
    Node* tail_;
};

InvokeQueue& Queue() {
    static InvokeQueue queue;
    return queue;
}

}  // namespace

void ThreadDispatcher::Init() {
    Engine::GameObject::Create(kObjectName)->AddComponent<ThreadDispatcher>();
}

void ThreadDispatcher::AddAction(std::function<void()> action) { Queue().Push(std::move(action)); }

void ThreadDispatcher::Awake() {
    if (ClaimSoleInstance(s_instance, this)) Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ThreadDispatcher::Update() {
    if (s_instance.Get() != this) return;  // a duplicate waiting for its removal
    std::function<void()> action;
    while (Queue().TryPop(action)) {
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
}

}  // namespace Tarvo::Utilities
