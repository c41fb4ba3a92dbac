// A doubly linked list whose nodes stay where they are while others come and go, so that a node can stand
// for a position (the caret of the condition editor, an item on a laid-out line). The list owns its nodes
// and their values: a value that is an owning pointer frees its object with its node.
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

template <class T>
class CLinkList {
  public:
    class Node {
      public:
        Node* next() const { return next_; }
        Node* prev() const { return prev_; }
        T& value() { return value_; }
        const T& value() const { return value_; }
        const CLinkList* list() const { return list_; }

      private:
        friend class CLinkList;
        Node(T value, CLinkList* list) : value_(std::move(value)), list_(list) {}

        Node* next_ = nullptr;
        Node* prev_ = nullptr;
        T value_;
        CLinkList* list_;
    };

    CLinkList() = default;
    CLinkList(const CLinkList&) = delete;
    CLinkList& operator=(const CLinkList&) = delete;
    ~CLinkList() { RemoveAll(); }

    Node* head() const { return head_; }
    Node* tail() const { return tail_; }
    std::int32_t count() const { return count_; }
    bool empty() const { return count_ == 0; }

    Node* AddHead(T value) { return link(new Node(std::move(value), this), nullptr, head_); }
    Node* AddTail(T value) { return link(new Node(std::move(value), this), tail_, nullptr); }
    // After the node, or at the tail when the node is null.
    Node* InsertAfter(Node* node, T value) {
        if (node == nullptr) return AddTail(std::move(value));
        assert(node->list_ == this);
        return link(new Node(std::move(value), this), node, node->next_);
    }
    // The list must not be empty.
    T RemoveTail() {
        assert(tail_ != nullptr);
        T value = std::move(tail_->value_);
        RemoveAt(tail_);
        return value;
    }
    void RemoveAt(Node* node) {
        assert(node != nullptr && node->list_ == this);
        (node->prev_ != nullptr ? node->prev_->next_ : head_) = node->next_;
        (node->next_ != nullptr ? node->next_->prev_ : tail_) = node->prev_;
        delete node;
        if (--count_ == 0) RemoveAll();
    }
    void RemoveAll() {
        while (count_ != 0) {
            Node* node = head_;
            head_ = node->next_;
            delete node;
            --count_;
        }
        head_ = tail_ = nullptr;
    }

  private:
    Node* link(Node* node, Node* prev, Node* next) {
        node->prev_ = prev;
        node->next_ = next;
        (prev != nullptr ? prev->next_ : head_) = node;
        (next != nullptr ? next->prev_ : tail_) = node;
        ++count_;
        return node;
    }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    std::int32_t count_ = 0;
};
