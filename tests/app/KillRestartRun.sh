#!/usr/bin/env bash
# Ends headless automated runs with SIGKILL at random moments (in levels, level ends and the
# gift screens between them), each run going on from the data the last one left, and checks
# after every kill that the stored completed-level count never went down and that the coins
# never went down (the automated player spends none).
#
# usage: KillRestartRun.sh <lexora> <kills> <data folder> [longest delay in ms]
set -u
bin=$1
kills=$2
dir=$3
longest=${4:-1500}

rm -rf "$dir"
mkdir -p "$dir"
export LEXORA_DATA_DIR="$dir"
export LEXORA_CONSENT=obtained

value() {
    sqlite3 "$dir/prefs.sqlite" "select value from prefs where key='$1'" 2>/dev/null
}

levels=0
coins=""
early=0
for ((i = 1; i <= kills; i++)); do
    "$bin" --headless --autoplay 100000 --seconds 1000000 >"$dir/run.log" 2>&1 &
    pid=$!
    delay=$((RANDOM * 32768 + RANDOM))
    delay=$((delay % longest))
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    if ! kill -KILL "$pid" 2>/dev/null; then
        early=$((early + 1))
    fi
    wait "$pid" 2>/dev/null
    if grep -q "PlayerPrefs: the store .* is damaged" "$dir/run.log"; then
        echo "kill $i: the store was found damaged"
        exit 1
    fi
    now=$(value HighestPuzzleIndex)
    now=${now:-0}
    if ((now < levels)); then
        echo "kill $i after ${delay} ms: the completed-level count went down from $levels to $now"
        exit 1
    fi
    levels=$now
    c=$(value CoinCredit)
    if [[ -n "$c" ]]; then
        if [[ -n "$coins" ]] && ((c < coins)); then
            echo "kill $i after ${delay} ms: the coins went down from $coins to $c"
            exit 1
        fi
        coins=$c
    fi
done
# A start that is not killed grants what a killed run left due (a level's gift).
"$bin" --headless --seconds 3 >"$dir/run.log" 2>&1
due=$(value lexora.grants.pending.block_gift)
if [[ -n "$due" ]]; then
    echo "a start left the gift of level $due due and unpaid"
    exit 1
fi
if ((levels == 0)); then
    echo "no level was completed in $kills runs: the kills came too early to test anything"
    exit 1
fi
echo "kill-restart: $kills kills ($early runs had ended first), completed levels $levels, coins ${coins:-unchanged}"
