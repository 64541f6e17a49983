/*
 * Moves perspective cameras each frame, converts between world, screen and viewport points, and
 * keeps the shared list of decaying shake impulses. OnEnable and Unlist maintain the list that
 * main() and allCameras() read, and each camera stores its own index in it. LateUpdate strips the
 * previous shake, follows and aims, then adds the new shake. MakeView gathers the matrix, lens and
 * lighting values into one CameraView, and the point conversions work from that same view.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Lighting.h"
#include "engine/render/Screen.h"
#include "engine/render/SmoothDamp.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/WorldPass.h"

namespace engine {
namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}

struct Impulse {
    glm::vec3 velocity;
    double start;
    float duration;
    float frequency;
};

std::vector<Impulse>& Impulses() {
    static std::vector<Impulse> list;
    static bool registered = false;
    // This accessor runs often, so the reset hook is added once, on first use.
    if (!registered) {
        registered = true;
        Statics::OnReset([] { list.clear(); });
    }
    return list;
}

}  // namespace

void Camera::OnEnable() {
    if (state_.index >= 0) return;
    // Kept in enable order: main() prefers the earliest on equal depth.
    state_.index = static_cast<int>(Cameras().size());
    Cameras().push_back(this);
}

void Camera::Unlist() {
    // An unlisted camera holds -1, so the destructor can call this again after OnDisable.
    if (state_.index < 0) return;
    auto& list = Cameras();
    // Erasing shifts the later cameras down by one, so their stored indices are rewritten:
    // removing index 1 of four turns 2 and 3 into 1 and 2. Swapping in the last camera would break
    // main()'s tie rule.
    list.erase(list.begin() + state_.index);
    for (size_t i = static_cast<size_t>(state_.index); i < list.size(); ++i)
        list[i]->state_.index = static_cast<int>(i);
    state_.index = -1;
}

// Returns the live list, so enabling or disabling a camera while iterating over it invalidates the
// iteration.
const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Cameras())
        if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
    return best;
}

void Camera::LateUpdate() {
    Transform* target = follow.get();
    Transform* look = lookAt.get();
    const glm::vec3 shake =
        impulseListener ? CameraImpulse::Evaluate(Time::timeAsDouble()) * impulseGain : glm::vec3(0.0f);
    // A camera that follows nothing and does not shake stays where it was put.
    if (!target && !look && shake == glm::vec3(0.0f) && state_.shake == glm::vec3(0.0f)) return;
    Transform* t = transform();
    // The transform still holds the last shake; taking it off first keeps shakes from piling up
    // and the smoothing from chasing them.
    glm::vec3 pos = t->position() - state_.shake;
    if (target) {
        glm::vec3 goal = target->position() + followOffset;
        pos = followSmoothTime > 0
                  ? SmoothDamp(pos, goal, state_.velocity, followSmoothTime, Time::deltaTime())
                  : goal;
    }
    // Aiming happens from the unshaken position, so a shake shifts the view without turning it.
    if (look) {
        t->SetPosition(pos);
        t->LookAt(look->position() + lookAtOffset);
    }
    state_.shake = shake;
    t->SetPosition(pos + shake);
}

void Camera::SnapToTargets() {
    Transform* t = transform();
    glm::vec3 pos = t->position() - state_.shake;
    if (Transform* target = follow.get()) pos = target->position() + followOffset;
    state_.velocity = glm::vec3(0.0f);
    // The current shake stays on because the next LateUpdate subtracts it.
    t->SetPosition(pos + state_.shake);
    if (Transform* look = lookAt.get()) t->LookAt(look->position() + lookAtOffset);
}

SDL_Rect Camera::pixelRect() const {
    int w = targetTexture ? targetTexture->width() : Screen::width();
    int h = targetTexture ? targetTexture->height() : Screen::height();
    SDL_Rect r;
    r.x = static_cast<int>(std::lround(rect.x * w));
    // At least one pixel each way, which keeps aspect() and the projections from dividing by zero.
    r.w = std::max(1, static_cast<int>(std::lround(rect.z * w)));
    r.h = std::max(1, static_cast<int>(std::lround(rect.w * h)));
    // Flips the bottom-left rect to y down: with h = 1000, rect.y = 0.25 and a height of 0.5, the
    // top edge is (1 - 0.25 - 0.5) * 1000 = 250.
    r.y = static_cast<int>(std::lround((1.0f - rect.y - rect.w) * h));
    return r;
}

int Camera::pixelWidth() const {
    return pixelRect().w;
}

int Camera::pixelHeight() const {
    return pixelRect().h;
}

float Camera::aspect() const {
    SDL_Rect r = pixelRect();
    return static_cast<float>(r.w) / static_cast<float>(r.h);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Only rotation and position enter the matrix, so the object's scale does not affect the view.
    glm::mat4 world = glm::mat4_cast(t->rotation());
    world[3] = glm::vec4(t->position(), 1.0f);
    return glm::inverse(world);
}

CameraView Camera::MakeView() const {
    CameraView v;
    v.view = worldToCameraMatrix();
    v.viewRotation = glm::mat3(v.view);
    const Lighting& light = Lighting::current();
    glm::vec3 sun =
        glm::length(light.sunDirection) > 0 ? glm::normalize(light.sunDirection) : glm::vec3(0, -1, 0);
    v.sunInCamera = v.viewRotation * sun;
    v.sunIntensity = light.sunIntensity;
    v.ambient = light.ambient;
    v.nearClip = std::max(1e-3f, nearClipPlane);
    v.farClip = std::max(v.nearClip + 1e-3f, farClipPlane);
    v.pixels = pixelRect();
    v.tanHalfY = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // With a 90 degree field of view on 1600x800 pixels, tanHalfY is 1 and tanHalfX is 2.
    v.tanHalfX = v.tanHalfY * static_cast<float>(v.pixels.w) / static_cast<float>(v.pixels.h);
    v.cullingMask = cullingMask;
    return v;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    CameraView v = MakeView();
    glm::vec3 c(v.view * glm::vec4(world, 1.0f));
    // A point level with the eye would divide by zero; the returned z is still the real one.
    float z = std::abs(c.z) < 1e-6f ? 1e-6f : c.z;
    float hw = v.pixels.w * 0.5f, hh = v.pixels.h * 0.5f;
    return {v.pixels.x + hw + c.x / (z * v.tanHalfX) * hw, v.pixels.y + hh - c.y / (z * v.tanHalfY) * hh,
            c.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 s = WorldToScreenPoint(world);
    SDL_Rect r = pixelRect();
    return {(s.x - r.x) / r.w, 1.0f - (s.y - r.y) / r.h, s.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    CameraView v = MakeView();
    float hw = v.pixels.w * 0.5f, hh = v.pixels.h * 0.5f;
    float nx = (screen.x - v.pixels.x - hw) / hw, ny = -(screen.y - v.pixels.y - hh) / hh;
    glm::vec3 c(nx * v.tanHalfX * screen.z, ny * v.tanHalfY * screen.z, screen.z);
    return glm::vec3(glm::inverse(v.view) * glm::vec4(c, 1.0f));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
    SDL_Rect r = pixelRect();
    return ScreenToWorldPoint({r.x + vp.x * r.w, r.y + (1.0f - vp.y) * r.h, vp.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 origin = transform()->position();
    glm::vec3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {origin, glm::normalize(far - origin)};
}

bool Camera::ScreenPointToGround(const glm::vec2& screen, float groundY, glm::vec3& hit) const {
    Ray ray = ScreenPointToRay(screen);
    if (std::abs(ray.direction.y) < 1e-6f) return false;
    float d = (groundY - ray.origin.y) / ray.direction.y;
    // A negative distance puts the plane behind the camera. From y = 10 with direction.y = -0.5,
    // ground 0 gives d = 20.
    if (d < 0) return false;
    hit = ray.GetPoint(d);
    return true;
}

void CameraImpulseSource::GenerateImpulse(float force) {
    CameraImpulse::Generate(velocity * force, duration, frequency);
}

void CameraImpulse::Generate(const glm::vec3& velocity, float duration, float frequency) {
    if (duration <= 0) return;
    Impulses().push_back({velocity, Time::timeAsDouble(), duration, frequency});
}

glm::vec3 CameraImpulse::Evaluate(double time) {
    auto& list = Impulses();
    glm::vec3 sum(0.0f);
    for (const Impulse& im : list) {
        // Subtracted as doubles before narrowing, so a long game time does not cost the small age
        // its precision.
        float age = static_cast<float>(time - im.start);
        if (age < 0 || age > im.duration) continue;
        float fade = 1.0f - age / im.duration;
        // At age 0 fade is 1 and the sine about 1, so the full velocity applies; at the end fade
        // is 0 and so is the offset.
        sum += im.velocity * (fade * fade * std::sin(6.2831853f * im.frequency * age + 1.5707963f * fade));
    }
    // Only expired impulses are dropped, so several cameras evaluating the same time get the same
    // sum.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [time](const Impulse& im) { return time - im.start > im.duration; }),
               list.end());
    return sum;
}

int CameraImpulse::active() {
    return static_cast<int>(Impulses().size());
}

}  // namespace engine
