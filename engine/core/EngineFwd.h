#pragma once
// The engine's scene classes by name only, for a header that holds them by handle, pointer or reference.

namespace Engine {

// core
class GameObject;
class Object;
class Scene;
class Transform;

// ui
class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class InputField;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// world2d
class BoxCollider2D;
class Camera;
class CircleCollider2D;
class Collider2D;
class LineRenderer;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class TrailRenderer;

// audio
class AudioSource;

// feedback
class CountToStep;
class FeedbackPlayer;
class ScaleStep;
class SetActiveStep;

// system
class CultureInfo;

}  // namespace Engine
