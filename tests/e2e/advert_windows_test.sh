#!/usr/bin/env bash
# An advertisement page opens the desktop's browser only for a user's click,
# once per click: the page asks for windows on its own as it loads and again
# every 100 ms, and a click on it asks for two. Nothing is opened before the
# click, one address for the click. The desktop's browser is a recorder.
source "$(dirname "$0")/lib.sh"
e2e_init advert_windows
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
start_recorder
page=$E2E_TMP/advert.html
cat >"$page" <<'HTML'
<!DOCTYPE html><html><head><meta charset="utf-8"><style>
html,body{margin:0;width:100%;height:100%;background:#C03080}</style></head>
<body><script>
for (let i = 0; i < 20; i++) window.open("http://127.0.0.1:9/on-load-" + i);
setInterval(() => window.open("http://127.0.0.1:9/on-timer"), 100);
document.body.addEventListener("click", () => {
  window.open("http://127.0.0.1:9/clicked-1");
  window.open("http://127.0.0.1:9/clicked-2");
});
</script></body></html>
HTML
start_sample_site --override /GameBox/Content.Html="$page"
id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | head -1 | tr -dc 0-9)

log=$E2E_TMP/demo.log
"$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$id" --name "广告" --ad-seconds 20 --ad-chance 1 >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
window=$(wait_for_window "广告 - Plenvo游戏盒子" 20)
eval "$(xdotool getwindowgeometry --shell "$window")"
area="200x100+$((X + 300))+$((Y + 200))"
advert_shows() { [ "$(main_colour "$area")" = C03080 ]; }
e2e_wait_until 20 advert_shows || e2e_fail "the advertisement never showed (saw $(main_colour "$area"))"
sleep 2
[ ! -s "$OPENED_FILE" ] || e2e_fail "windows opened without a click: $(sort "$OPENED_FILE" | uniq -c)"

click_at $((X + 400)) $((Y + 250))
wait_for_opened 1 >/dev/null
sleep 2
[ "$(cat "$OPENED_FILE")" = "http://127.0.0.1:9/clicked-1" ] ||
  e2e_fail "a click opened other than its one window: $(sort "$OPENED_FILE" | uniq -c)"
request_close "$window"
wait_for_exit 10
echo "PASS: advertisement windows"
