#include "render/DrawList.h"

#include <new>

bool DrawList::PushFront(Drawable* drawable) {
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
