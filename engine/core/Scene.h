/*
 * Holds a scene's name, handle and root list, which GameObject edits directly as a friend.
 */
#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name and its root objects (in order).
class Scene {
  public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

  private:
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    // Plain pointers: destroying a Scene deletes no objects, and a root erases itself from here in
    // its destructor.
    std::vector<GameObject*> roots_;
};

}  // namespace engine
