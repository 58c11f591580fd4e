#pragma once
// Small display pieces over the board: the feature-unlock notice (an icon pops up in a circle,
// a bar widens beside it with two lines, the first gives way to the second, and it all folds
// away, about 5.5 s), the in-game notice (a coloured bar that slides in from the top for 2 s)
// and a decoration that turns without end while it is enabled.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>

enum class NotiType { Info = 0, Warning = 1, Error = 2 };

class GameplayFeatureUnlockController : public SingletonBehaviour<GameplayFeatureUnlockController> {
public:
    static constexpr float kDuration = 5.55f;

    Engine::Ref<Engine::RectTransform> mainContainer, longPart;
    Engine::Ref<Engine::Image> icon, circle, longPartImage;
    Engine::Ref<Engine::Text> infoText1, infoText2;
    Engine::Ref<Engine::GameObject> particleImage;
    float mainContainerX = 340;
    float infoText1X = 60;
    float infoText1XUp = 200;
    float infoText1XDown = -200;

    void InitAndShowNotification(const std::string& iconSprite, const std::string& text1, const std::string& text2);
    void ShowNotification();
    void ResetMenu();
    bool IsPlaying() const;

protected:
    void Awake() override;

private:
    Engine::Sequence sequence_;
};

class InGameNotificationManager : public SingletonBehaviour<InGameNotificationManager> {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> panelImage;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::Text> text;
    float showingYPosition = -25;
    float hidingYPosition = 350;
    Engine::Color infoColor{0.26f, 0.62f, 0.44f, 1};
    Engine::Color warningColor{0.98f, 0.62f, 0.18f, 1};
    Engine::Color errorColor{0.84f, 0.24f, 0.30f, 1};
    NotiType notiType = NotiType::Info;

    void ShowPanel(const std::string& message, NotiType type);
    void Init();

protected:
    void Awake() override;

private:
    Engine::Sequence sequence_;
};

// Tells the player through the in-game notice when progress stops being saved (a full disk)
// and once more when it is saved again; samples the preferences store once per frame.
class SaveStateNotice : public Engine::Behaviour {
public:
    static constexpr const char* kCannotSaveKey = "progress_cannot_be_saved";
    static constexpr const char* kSavedAgainKey = "progress_saved_again";

protected:
    void Update() override;

private:
    bool failing_ = false;
};

// Turns its object about z by Degree every Duration seconds, after a 0.1 s start, while enabled.
class RotateScript : public Engine::Behaviour {
public:
    int Degree = 360;
    float Duration = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The two notices (hidden) on their own canvas above the board, and their managers on `object`.
void AddGameplayNotices(Engine::GameObject* object);
