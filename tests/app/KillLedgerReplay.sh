#!/usr/bin/env bash
# Plays the same stored start twice headless: once undisturbed, once ended with SIGKILL at
# random moments (in levels, level ends, the wheel, event popups and store orders) and started
# again on the data it left, until it has completed as many levels as the undisturbed run. Then
# both must hold the same completed levels and the same grant ledger (every id once, none
# missing), and each one's coins must be what the start held plus what its own grants logged
# (amounts may differ where a prize is drawn afresh after a kill) less what its spends logged.
#
# The stored start is made here: a fresh player taken through the levels that unlock the daily
# tasks, the daily event and the weekly event (whose days are set to every day of the week, so
# the run means the same on any day), with two store orders left pending for the next start (a
# coin pack and the removal of ads). Each start of the game opens on the home screen, where the
# automated player spends the day's six wheel spins, walks the daily tasks and takes the event
# gifts; the last run of each is one level from home, so both end having taken what home
# offered. Their ids (the day's six spins, the daily tasks' gift and steps, the weekly gifts)
# must then stand in both ledgers once; the few that follow how much was played and when (the
# minutes and videos steps, the daily event's gifts) must have no step missing in either.
#
# usage: KillLedgerReplay.sh <lexora> <data folder> [kills] [levels] [longest delay in ms]
set -u
bin=$1
dir=$2
kills=${3:-60}
levels=${4:-40}
longest=${5:-400}

export LEXORA_CONSENT=obtained
rm -rf "$dir"
mkdir -p "$dir"

value() {
    sqlite3 "$1/prefs.sqlite" "select value from prefs where key='$2'" 2>/dev/null
}
ledger() {
    sqlite3 "$1/prefs.sqlite" "select substr(key, 21) from prefs where key like 'lexora.grants.given.%' and value = 1 order by key" 2>/dev/null
}
fail() {
    echo "kill-ledger: $*"
    exit 1
}

# A player past the events' start levels, so the runs below meet the wheel, the daily tasks,
# the events and the section gifts; then store orders the store holds for the next start.
start="$dir/start"
mkdir -p "$start"
cat >"$start/remote_config.json" <<'CONFIG'
{"weekly_event_start_day": 0, "weekly_event_end_day": 7, "daily_event_start_day": 0, "daily_event_end_day": 7}
CONFIG
LEXORA_DATA_DIR="$start" "$bin" --headless --autoplay 30 --seconds 4000 >"$dir/start.log" 2>&1 ||
    fail "the stored start could not be made (see $dir/start.log)"
export LEXORA_STORE_PENDING="kl1:com.qorvendalix.mirelvanto.480gold,kl2:com.qorvendalix.mirelvanto.noads"
# The game keeps its days (the wheel's, the daily tasks', the daily event's) by the local clock.
day=$(date +%Y%m%d)

# The undisturbed run.
cp -r "$start" "$dir/calm"
LEXORA_DATA_DIR="$dir/calm" "$bin" --headless --autoplay "$levels" --seconds 4000 >"$dir/calm-1.log" 2>&1 ||
    fail "the undisturbed run failed (see $dir/calm-1.log)"
target=$(value "$dir/calm" HighestPuzzleIndex)
# One level from home, where what the levels earned is taken.
LEXORA_DATA_DIR="$dir/calm" "$bin" --headless --autoplay 1 --seconds 4000 >"$dir/calm-2.log" 2>&1 ||
    fail "the undisturbed run's last level failed (see $dir/calm-2.log)"

# The killed run, on a copy of the same start: each run goes on from what the last one left.
here="$dir/killed"
cp -r "$start" "$here"
first=$(value "$start" HighestPuzzleIndex)
run=0 early=0 amid=0
for ((i = 1; i <= kills; i++)); do
    done_now=$(value "$here" HighestPuzzleIndex)
    left=$((target - ${done_now:-0}))
    run=$((run + 1))
    # Once it has caught up, the kills come on the home screen (with its wheel and popups).
    play=(--autoplay "$left")
    ((left < 1)) && play=()
    LEXORA_DATA_DIR="$here" "$bin" --headless "${play[@]}" --seconds 4000 >"$here-$run.log" 2>&1 &
    pid=$!
    # While the day's spins are left, the kills come sooner, so that several fall among them.
    limit=$longest
    spins=$(value "$here" spinwheel_daily_spin_count)
    ((${spins:-0} < 6)) && limit=$((longest / 2)) && amid=$((amid + 1))
    delay=$(((RANDOM * 32768 + RANDOM) % limit))
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$pid" 2>/dev/null || early=$((early + 1))
    wait "$pid" 2>/dev/null
    grep -q "PlayerPrefs: the store .* is damaged" "$here-$run.log" && fail "kill $i after $delay ms: the store was found damaged"
done
# Then undisturbed until it has as many completed levels as the calm run.
for ((tries = 0; tries < 5; tries++)); do
    done_now=$(value "$here" HighestPuzzleIndex)
    ((${done_now:-0} >= target)) && break
    run=$((run + 1))
    LEXORA_DATA_DIR="$here" "$bin" --headless --autoplay $((target - ${done_now:-0})) --seconds 4000 >"$here-$run.log" 2>&1
done
run=$((run + 1))
LEXORA_DATA_DIR="$here" "$bin" --headless --autoplay 1 --seconds 4000 >"$here-$run.log" 2>&1
target=$((target + 1))

# A run that crossed midnight meets ids of two days: that says nothing of the kills.
if [[ "$(date +%Y%m%d)" != "$day" ]]; then
    [[ -n "${KILL_LEDGER_AGAIN:-}" ]] && fail "the runs crossed midnight twice"
    echo "the runs crossed midnight: once more, within one day"
    KILL_LEDGER_AGAIN=1 exec "$0" "$@"
fi

[[ "$(value "$here" HighestPuzzleIndex)" == "$target" ]] ||
    fail "the killed run completed $(value "$here" HighestPuzzleIndex) levels, the undisturbed one $target"
ledger "$dir/calm" >"$dir/calm.ledger"
ledger "$here" >"$dir/killed.ledger"
# What the player did, not when the run ended, decides each id; but a few follow how much was
# played, and when: the daily tasks' minutes played and videos watched (a killed run plays
# levels again and watches as many ads as are ready), and the daily event's gifts (one each
# time its pop-up is opened with the gift due, the rest of its pieces starting over). Those
# are compared apart: in each run every step below the last one reached is there.
played='^(daily_task_step:[^:]*:(PlayMinutesSubtask|WatchVideosSubtask)[^:]*|daily_event_gift:[^:]*):'
grep -E -v "$played" "$dir/calm.ledger" >"$dir/calm.fixed"
grep -E -v "$played" "$dir/killed.ledger" >"$dir/killed.fixed"
if ! diff "$dir/calm.fixed" "$dir/killed.fixed" >"$dir/ledger.diff"; then
    echo "kill-ledger: the grant ledgers differ (< undisturbed, > killed):"
    cat "$dir/ledger.diff"
    exit 1
fi
for which in calm killed; do
    # A task's steps count 0, 1, 2, ...; the daily event's gifts are named by the pieces each
    # asked for, 0, 1, 3, 5, then 10 and on by one.
    grep -E "$played" "$dir/$which.ledger" | awk -v run="$which" '
        {
            n = split($0, f, ":"); step = f[n] + 0; task = f[1] ":" f[2] (n > 3 ? ":" f[3] : "")
            seen[task, step] = 1
            if (!(task in last) || step > last[task]) last[task] = step
        }
        END {
            for (task in last) {
                daily = task ~ /^daily_event_gift/
                for (step = 0; step < last[task]; step++) {
                    if (daily && (step == 2 || step == 4 || (step > 5 && step < 10))) continue
                    if (!((task, step) in seen)) { print "kill-ledger: the " run " run has paid " task " step " last[task] " but not step " step; bad = 1 }
                }
            }
            exit bad
        }' || exit 1
done
# The day's six spins, the daily tasks' gift and the weekly event's gifts are in both ledgers.
for wanted in "daily_spin:$(date +%Y-%m-%d):[1-6]" "daily_task_gift:$day:" "weekly_event_gift:"; do
    want=1
    [[ "$wanted" == daily_spin* ]] && want=6
    for which in calm killed; do
        have=$(grep -c -E "^$wanted" "$dir/$which.ledger")
        ((have >= want)) || fail "the $which run's ledger holds $have of $want ids $wanted (see $dir/$which.ledger)"
    done
done

# Coins: the start's, plus each grant of the ledger that the start did not hold, as its log line
# says ("grant <id> given: N coins, ..."), plus credits without an id, less the spends logged
# ("spend <what>: N coins"). A grant whose process was killed between its save and its line is
# taken at the calm run's amount, but for a drawn prize (below).
ledger "$start" >"$dir/start.ledger"
amounts() {  # <out> <logs...>: "<id> <coins>" for each id's first line, "+credit N", "-spent N"
    local out=$1
    shift
    # Each line made "grant <id> <coins>" or "spend <coins>" first (mawk has no capture groups).
    sed -n -E \
        -e 's/.*grant ([^ ]+) given: (.*)$/grant \1 \2/p' \
        -e 's/.*spend [^:]+: (-?[0-9]+) coins.*/spend \1/p' "$@" |
        sed -E -e 's/^(grant [^ ]+) .*\b(-?[0-9]+) coins.*/\1 \2/' -e 's/^(grant [^ ]+) [^0-9-].*|^(grant [^ ]+) [0-9]+ [a-z].*/\1\2 0/' |
        awk '$1 == "grant" && $2 == "(credit)" { credit += $3; next }
            $1 == "grant" && !($2 in seen) { seen[$2] = 1; print $2, $3 + 0 }
            $1 == "spend" { spent += $2 }
            END { print "+credit", credit + 0; print "-spent", spent + 0 }' >"$out"
}
amounts "$dir/calm.amounts" "$dir"/calm-*.log
amounts "$dir/killed.amounts" "$here"-*.log
# What a grant pays is decided with it, so both runs were paid alike for it; only a prize drawn
# afresh (the wheel's spin, a bought gold spin's slot) or chosen afresh (a section gift that a
# replayed level end doubles by an ad, or not, as the ad is ready) may pay otherwise after a kill.
drawn='^(daily_spin|order|block_gift):'
if ! awk -v drawn="$drawn" 'NR == FNR { calm[$1] = $2; next }
        $1 ~ /^[+-]/ || $1 ~ drawn || !($1 in calm) { next }
        calm[$1] != $2 { print "kill-ledger: " $1 " paid " calm[$1] " coins undisturbed and " $2 " killed"; bad = 1 }
        END { exit bad }' "$dir/calm.amounts" "$dir/killed.amounts"; then
    exit 1
fi
# A drawn prize whose line the killed run lost (the calm run has one) may have paid otherwise
# than the calm run's: its coins are what the balance holds beyond the rest (a grant stores its
# coins and its id together), and must be an amount a grant of its kind paid in either run, or
# nothing (a prize of no coins). A spin may also have paid any amount the daily wheel's coin
# slots can hold that day, which two runs' six spins seldom all show: the day's list starts as
# SpinWheelOdds::GetDefaultSpinWheelGifts, and a slot doubles each time it is won (a star's win
# doubles the smallest, or makes it 50), at most five times before a day's sixth spin.
wheelCoins=$(for slot in 10 20 25 50 100 250; do for won in 0 1 2 3 4 5; do echo $((slot << won)); done; done | sort -un | paste -sd,)
startCoins=$(value "$start" CoinCredit)
for which in calm killed; do
    read -r gained unknown could < <(awk -v held="$dir/start.ledger" -v mine="$dir/$which.amounts" \
        -v calm="$dir/calm.amounts" -v killed="$dir/killed.amounts" -v drawn="$drawn" -v wheel="$wheelCoins" '
        function kind(id) { sub(/:.*/, "", id); return id }
        BEGIN {
            while ((getline id < held) > 0) skip[id] = 1
            while ((getline line < calm) > 0) { split(line, f, " "); fallback[f[1]] = f[2]; paid[kind(f[1]), f[2] + 0] = 1 }
            while ((getline line < killed) > 0) { split(line, f, " "); paid[kind(f[1]), f[2] + 0] = 1 }
            close(killed)
            while ((getline line < mine) > 0) { split(line, f, " "); own[f[1]] = f[2] }
        }
        $1 in skip { next }
        $1 in own { total += own[$1]; next }
        $1 ~ drawn && mine == killed && ($1 in fallback) { unknown++; lost = kind($1); next }
        { total += fallback[$1] }
        END {
            could = "0"
            for (k in paid) { split(k, f, SUBSEP); if (f[1] == lost && f[2] != 0) could = could "," f[2] }
            if (lost == "daily_spin") could = could "," wheel
            print total + own["+credit"] - own["-spent"], unknown + 0, could
        }' "$dir/$which.ledger")
    have=$(value "$dir/$which" CoinCredit)
    want=$((startCoins + gained))
    ((have == want)) && continue
    if ((unknown == 1)) && [[ ",$could," == *",$((have - want)),"* ]]; then
        continue
    fi
    ((unknown > 1 && have >= want)) && continue
    fail "the $which run holds $have coins; its start held $startCoins, and its ledger and spends explain $want ($unknown drawn prizes without their lines)"
done

grants=$(wc -l <"$dir/calm.ledger")
# The runs that met the event pop-ups and the daily tasks, as far as their logs tell (a kill
# loses the lines still buffered).
popups=$(grep -l -E "^before:(WeeklyEventPopUp|DailyEventPopUp)|^DailyTaskScreen$" "$here"-*.log | wc -l)
echo "kill-ledger: $kills kills ($early runs had ended first; $amid came while the day's spins were left, $popups runs opened event pop-ups or the daily tasks), $((target - first)) levels from level $first, $grants grants alike in both runs, every balance explained"
