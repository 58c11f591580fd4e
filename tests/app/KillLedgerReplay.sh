#!/usr/bin/env bash
# Plays the same stored start twice headless: once undisturbed, once ended with SIGKILL at
# random moments (in levels, level ends, the wheel, event popups and store orders) and started
# again on the data it left, until it has completed as many levels as the undisturbed run. Then
# both must hold the same completed levels and the same grant ledger (every id once, none
# missing), and each one's coins must be what the start held plus what its own grants logged
# (amounts may differ where a prize is drawn afresh after a kill) less what its spends logged.
#
# The stored start is made here: a fresh player taken through the first levels, with two store
# orders left pending for the next start (a coin pack and the removal of ads).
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

# A player past the first features' levels, so the runs below meet the wheel, the events and
# the section gifts; then store orders the store holds for the next start.
start="$dir/start"
LEXORA_DATA_DIR="$start" "$bin" --headless --autoplay 12 --seconds 4000 >"$dir/start.log" 2>&1 ||
    fail "the stored start could not be made (see $dir/start.log)"
export LEXORA_STORE_PENDING="kl1:com.qorvendalix.mirelvanto.480gold,kl2:com.qorvendalix.mirelvanto.noads"
day=$(date -u +%Y%m%d)

# The undisturbed run.
cp -r "$start" "$dir/calm"
LEXORA_DATA_DIR="$dir/calm" "$bin" --headless --autoplay "$levels" --seconds 4000 >"$dir/calm-1.log" 2>&1 ||
    fail "the undisturbed run failed (see $dir/calm-1.log)"
LEXORA_DATA_DIR="$dir/calm" "$bin" --headless --seconds 3 >"$dir/calm-2.log" 2>&1
target=$(value "$dir/calm" HighestPuzzleIndex)

# The killed run, on a copy of the same start: each run goes on from what the last one left.
here="$dir/killed"
cp -r "$start" "$here"
first=$(value "$start" HighestPuzzleIndex)
run=0 early=0
for ((i = 1; i <= kills; i++)); do
    done_now=$(value "$here" HighestPuzzleIndex)
    left=$((target - ${done_now:-0}))
    run=$((run + 1))
    # Once it has caught up, the kills come on the home screen (with its wheel and popups).
    play=(--autoplay "$left")
    ((left < 1)) && play=()
    LEXORA_DATA_DIR="$here" "$bin" --headless "${play[@]}" --seconds 4000 >"$here-$run.log" 2>&1 &
    pid=$!
    delay=$(((RANDOM * 32768 + RANDOM) % longest))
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
LEXORA_DATA_DIR="$here" "$bin" --headless --seconds 3 >"$here-$run.log" 2>&1

# A run that crossed midnight meets ids of two days: that says nothing of the kills.
if [[ "$(date -u +%Y%m%d)" != "$day" ]]; then
    [[ -n "${KILL_LEDGER_AGAIN:-}" ]] && fail "the runs crossed midnight twice"
    echo "the runs crossed midnight: once more, within one day"
    KILL_LEDGER_AGAIN=1 exec "$0" "$@"
fi

[[ "$(value "$here" HighestPuzzleIndex)" == "$target" ]] ||
    fail "the killed run completed $(value "$here" HighestPuzzleIndex) levels, the undisturbed one $target"
ledger "$dir/calm" >"$dir/calm.ledger"
ledger "$here" >"$dir/killed.ledger"
if ! diff "$dir/calm.ledger" "$dir/killed.ledger" >"$dir/ledger.diff"; then
    echo "kill-ledger: the grant ledgers differ (< undisturbed, > killed):"
    cat "$dir/ledger.diff"
    exit 1
fi

# Coins: the start's, plus each grant of the ledger that the start did not hold, as its log line
# says ("grant <id> given: N coins, ..."), plus credits without an id, less the spends logged
# ("spend <what>: N coins"). A grant whose process was killed between its save and its line is
# taken at the calm run's amount.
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
startCoins=$(value "$start" CoinCredit)
for which in calm killed; do
    gained=$(awk -v held="$dir/start.ledger" -v mine="$dir/$which.amounts" -v calm="$dir/calm.amounts" '
        BEGIN {
            while ((getline id < held) > 0) skip[id] = 1
            while ((getline line < calm) > 0) { split(line, f, " "); fallback[f[1]] = f[2] }
            while ((getline line < mine) > 0) { split(line, f, " "); own[f[1]] = f[2] }
        }
        !($1 in skip) { total += ($1 in own) ? own[$1] : fallback[$1] }
        END { print total + own["+credit"] - own["-spent"] }' "$dir/$which.ledger")
    have=$(value "$dir/$which" CoinCredit)
    want=$((startCoins + gained))
    ((have == want)) || fail "the $which run holds $have coins; its start held $startCoins, and its ledger and spends explain $want"
done

grants=$(wc -l <"$dir/calm.ledger")
echo "kill-ledger: $kills kills ($early runs had ended first), $((target - first)) levels from level $first, $grants grants alike in both runs, every balance explained"
