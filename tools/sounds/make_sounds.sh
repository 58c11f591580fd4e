#!/usr/bin/env bash
# Synthesises the game's sound clips with sox: short mono Ogg Vorbis files at 22.05 kHz under
# assets/Sounds/, one per name the game plays (the "Sounds/" effects, the sound manager's
# click, swipe and collect clips, the waiting-loop and background music). Every clip is made
# from sox's own generators, so the sounds are ours and the same command makes them again.
#
#   tools/sounds/make_sounds.sh                 # all clips into assets/Sounds/
#   tools/sounds/make_sounds.sh NAME...         # only these
#   OUT=/tmp/sounds tools/sounds/make_sounds.sh # somewhere else
#
# To add a clip, add a function named clip_NAME below that writes "$1" (the output file)
# through the helpers. sox comes from the tools packages: scripts/setup --tools.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
OUT="${OUT:-$here/../../assets/Sounds}"
RATE=22050
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

command -v sox >/dev/null || { echo "make_sounds: sox is missing (scripts/setup --tools)" >&2; exit 1; }

# tone FILE SECONDS SYNTH-ARGS...: one mono piece at the game's rate, faded at both ends.
tone() {
  local file="$1" seconds="$2"; shift 2
  sox -n -r "$RATE" -c 1 -b 16 "$file" synth "$seconds" "$@" fade q 0.005 "$seconds" 0.03
}
# note FILE SECONDS FREQ [SHAPE]: a plucked note that dies away.
note() {
  local file="$1" seconds="$2" freq="$3" shape="${4:-sine}"
  sox -n -r "$RATE" -c 1 -b 16 "$file" synth "$seconds" "$shape" "$freq" fade l 0.004 "$seconds" "$seconds"
}
# finish OUT PIECES...: joins the pieces, sets the loudness and writes Ogg Vorbis.
finish() {
  local out="$1"; shift
  sox "$@" -r "$RATE" -c 1 -C 3 "$out" norm -3
}
# chord FILE SECONDS FREQ...: several notes at once.
chord() {
  local file="$1" seconds="$2"; shift 2
  local parts=()
  for f in "$@"; do
    note "$work/c$f.wav" "$seconds" "$f"
    parts+=("$work/c$f.wav")
  done
  if [ ${#parts[@]} -gt 1 ]; then sox -m "${parts[@]}" "$file"; else cp "${parts[0]}" "$file"; fi
}

clip_SFX_UI_Seri5_Bar_Fill() {
  tone "$work/a.wav" 0.6 sine 330:990 sine 660:1980 vol 0.5
  finish "$1" "$work/a.wav"
}
clip_SFX_UI_Seri5_Bar_Plane_Flight() {
  tone "$work/a.wav" 1.2 pinknoise vol 0.6 bandpass 900 1.2q
  tone "$work/b.wav" 1.2 sine 140:190 vol 0.25
  sox -m "$work/a.wav" "$work/b.wav" "$work/m.wav" fade t 0.3 1.2 0.4
  finish "$1" "$work/m.wav"
}
clip_SFX_UI_Seri5_Bar_Fill_Number() {
  note "$work/a.wav" 0.12 1320 triangle
  finish "$1" "$work/a.wav"
}
clip_SFX_UI_Seri5_Plane_Appear() {
  tone "$work/a.wav" 0.4 whitenoise vol 0.4 highpass 1500
  tone "$work/b.wav" 0.4 sine 400:900 vol 0.5
  sox -m "$work/a.wav" "$work/b.wav" "$work/m.wav" fade t 0.15 0.4 0.2
  finish "$1" "$work/m.wav"
}
clip_SFX_UI_Seri5_Parachute_Fall() {
  tone "$work/a.wav" 1.0 sine 1400:500 vol 0.5 tremolo 6 40
  finish "$1" "$work/a.wav"
}
clip_SFX_UI_Seri5_Parachute_Place() {
  note "$work/a.wav" 0.25 110 sine
  note "$work/b.wav" 0.18 220 triangle
  sox -m "$work/a.wav" "$work/b.wav" "$work/m.wav"
  finish "$1" "$work/m.wav"
}
clip_SFX_UI_Seri5_Parachute_Shining() {
  local parts=() i=0
  for f in 1568 2093 2637 3136 2637; do
    note "$work/s$i.wav" 0.16 "$f"
    parts+=("$work/s$i.wav"); i=$((i + 1))
  done
  sox "${parts[@]}" "$work/m.wav" reverb 40
  finish "$1" "$work/m.wav"
}
clip_UI_Generic_Click() {
  note "$work/a.wav" 0.05 1800 square
  sox "$work/a.wav" "$work/m.wav" lowpass 4000
  finish "$1" "$work/m.wav"
}
clip_UI_Swipe() {
  tone "$work/a.wav" 0.3 pinknoise vol 0.7 bandpass 2500 0.8q
  sox "$work/a.wav" "$work/m.wav" fade t 0.1 0.3 0.18
  finish "$1" "$work/m.wav"
}
clip_UI_Collect() {
  note "$work/a.wav" 0.14 1046
  note "$work/b.wav" 0.3 1568
  finish "$1" "$work/a.wav" "$work/b.wav"
}
# Loops: whole bars, so the end meets the start.
clip_Music_WaitingLoop() {
  local parts=() i=0
  for f in 523 659 784 659 587 740 880 740 523 659 784 988 784 659 587 523; do
    note "$work/w$i.wav" 0.25 "$f" triangle
    parts+=("$work/w$i.wav"); i=$((i + 1))
  done
  finish "$1" "${parts[@]}"
}
clip_Music_Background() {
  chord "$work/c1.wav" 2 262 330 392
  chord "$work/c2.wav" 2 220 262 330
  chord "$work/c3.wav" 2 175 220 262
  chord "$work/c4.wav" 2 196 247 294
  finish "$1" "$work/c1.wav" "$work/c2.wav" "$work/c3.wav" "$work/c4.wav"
}

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(declare -F | awk '{print $3}' | sed -n 's/^clip_//p')
fi
mkdir -p "$OUT"
for name in "${names[@]}"; do
  declare -F "clip_$name" >/dev/null || { echo "make_sounds: no clip named $name" >&2; exit 1; }
  "clip_$name" "$OUT/$name.ogg"
  echo "$OUT/$name.ogg $(soxi -D "$OUT/$name.ogg")s"
done
