#pragma once

#include <cstddef>

#include "models/Drawable.h"

// One frame's list of drawables: submissions go to the front, so a walk from the front
// meets them in the reverse order of submission. The list owns its nodes, never the
// drawables.
class DrawList {
 public:
  DrawList() = default;
  ~DrawList() { Clear(); }
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // False for a null drawable or when no node could be allocated (the drawable is then
  // not in the list).
  bool PushFront(Drawable* drawable);
  void Clear();
  std::size_t Size() const { return size_; }

  // Calls f(Drawable*) from the front.
  template <typename F>
  void ForEach(F&& f) const {
    for (const Node* n = head_; n != nullptr; n = n->next) f(n->drawable);
  }

 private:
  struct Node {
    Drawable* drawable;
    Node* next;
  };
  Node* head_ = nullptr;
  std::size_t size_ = 0;
};
