#include "render/DrawList.h"

#include <new>

bool DrawList::PushFront(Drawable* drawable) {
  // A null entry would be called at the next draw: refused like a full list.
  if (drawable == nullptr) return false;
  Node* node = new (std::nothrow) Node{drawable, head_};
  if (node == nullptr) return false;
  head_ = node;
  ++size_;
  return true;
}

void DrawList::Clear() {
  while (head_ != nullptr) {
    Node* next = head_->next;
    delete head_;
    head_ = next;
  }
  size_ = 0;
}
