#pragma once
// Scenes are built by code: a registered builder makes the scene's objects in an explicit
// order. Loading a scene destroys the objects of the current one, except those marked to
// survive scene changes.

#include "engine/core/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    Scene(int index, std::string name) : index_(index), name_(std::move(name)) {}
    int BuildIndex() const { return index_; }
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

private:
    friend class GameObject;
    friend class World;
    friend class SceneManager;
    int index_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// The progress of an asynchronous scene load. Progress climbs to 0.9 while loading; the scene
// is switched in once activation is allowed, and then progress is 1 and isDone is set.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int index, std::string name, Builder builder);
    static void LoadScene(int index);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    static Scene& GetActiveScene();
    // Number of frames an asynchronous load spends loading before it can activate.
    static constexpr int kAsyncLoadFrames = 3;
};

}  // namespace Engine
