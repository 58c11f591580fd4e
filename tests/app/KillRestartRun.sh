#!/usr/bin/env bash
# Ends headless automated runs with SIGKILL at random moments (in levels, level ends and the
# gift screens between them), each run going on from the data the last one left, and checks
# after every kill that the stored completed-level count never went down and that the coins
# never went down (the automated player spends none).
#
# The kills are shared out over parallel lanes, each a player of its own with its own data
# folder, so that many kills fit in a bounded time; every lane is checked on its own.
#
# usage: KillRestartRun.sh <lexora> <kills> <data folder> [longest delay in ms] [lanes]
set -u
bin=$1
kills=$2
dir=$3
longest=${4:-1500}
lanes=${5:-1}
((lanes < 1)) && lanes=1
((lanes > kills)) && lanes=$kills

rm -rf "$dir"
mkdir -p "$dir"
export LEXORA_CONSENT=obtained

value() {
    sqlite3 "$1/prefs.sqlite" "select value from prefs where key='$2'" 2>/dev/null
}

# One player's runs: <lane> <kills>. Writes "<levels> <coins> <early>" to <lane folder>/result
# when every check held; says what went wrong and exits 1 otherwise.
lane() {
    local n=$1 count=$2
    local here="$dir/lane-$n"
    mkdir -p "$here"
    export LEXORA_DATA_DIR="$here"
    local levels=0 coins="" early=0 i pid delay now c due
    for ((i = 1; i <= count; i++)); do
        "$bin" --headless --autoplay 100000 --seconds 1000000 >"$here/run.log" 2>&1 &
        pid=$!
        delay=$((RANDOM * 32768 + RANDOM))
        delay=$((delay % longest))
        sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        if ! kill -KILL "$pid" 2>/dev/null; then
            early=$((early + 1))
        fi
        wait "$pid" 2>/dev/null
        if grep -q "PlayerPrefs: the store .* is damaged" "$here/run.log"; then
            echo "lane $n, kill $i: the store was found damaged"
            exit 1
        fi
        now=$(value "$here" HighestPuzzleIndex)
        now=${now:-0}
        if ((now < levels)); then
            echo "lane $n, kill $i after ${delay} ms: the completed-level count went down from $levels to $now"
            exit 1
        fi
        levels=$now
        c=$(value "$here" CoinCredit)
        if [[ -n "$c" ]]; then
            if [[ -n "$coins" ]] && ((c < coins)); then
                echo "lane $n, kill $i after ${delay} ms: the coins went down from $coins to $c"
                exit 1
            fi
            coins=$c
        fi
    done
    # A start that is not killed grants what a killed run left due (a level's gift).
    "$bin" --headless --seconds 3 >"$here/run.log" 2>&1
    due=$(value "$here" lexora.grants.pending.block_gift)
    if [[ -n "$due" ]]; then
        echo "lane $n: a start left the gift of level $due due and unpaid"
        exit 1
    fi
    echo "$levels ${coins:-0} $early" >"$here/result"
}

pids=()
for ((n = 0; n < lanes; n++)); do
    share=$((kills / lanes + (n < kills % lanes ? 1 : 0)))
    lane "$n" "$share" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
((failed)) && exit 1

levels=0
coins=0
early=0
for ((n = 0; n < lanes; n++)); do
    read -r l c e <"$dir/lane-$n/result"
    levels=$((levels + l))
    coins=$((coins + c))
    early=$((early + e))
done
if ((levels == 0)); then
    echo "no level was completed in $kills runs: the kills came too early to test anything"
    exit 1
fi
echo "kill-restart: $kills kills in $lanes lanes ($early runs had ended first), completed levels $levels, coins $coins"
