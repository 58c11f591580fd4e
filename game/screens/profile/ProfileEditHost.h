#pragma once
// The profile screen as its edit screen and avatar groups see it: the edit screen slides back
// into it, an avatar chosen there is shown changing on it, and an avatar tapped in one of the
// edit screen's groups is chosen in that edit screen. ProfileScreenManager is the host; the edit
// side reaches it through Current() and never names it, so the profile screen builds on its
// edit screen and not the other way.

class ProfileEditAvatarButtonController;

class ProfileEditHost {
public:
    // The profile screen, or null.
    static ProfileEditHost* Current();

    virtual void BackToMainProfileScreenFromProfileEditScreen() = 0;
    virtual void AnimateAvatarChanged(ProfileEditAvatarButtonController* button) = 0;
    virtual void SelectAvatarInEditScreen(ProfileEditAvatarButtonController* button) = 0;

protected:
    ~ProfileEditHost() = default;
};
