#pragma once

#include <functional>

class QWidget;

// A scene builds one window, tab or dialog with believable data; the screenshot program shows it and saves it as PNG.
// A scene whose picture needs more than its widget (a popup beside its owner) sets the widget property
// "grabScreen" to true, and the whole screen is saved.
bool registerScene(const char* name, std::function<QWidget*()> build);

#define VQ_SCENE(name)                                                                                                 \
    static QWidget* buildScene_##name();                                                                               \
    static const bool sceneRegistered_##name = registerScene(#name, &buildScene_##name);                               \
    static QWidget* buildScene_##name()
