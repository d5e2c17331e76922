#pragma once

#include <QWidget>

template <typename T>
T* Control(QWidget& dialog, const char* id) {
    T* control = dialog.findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}
