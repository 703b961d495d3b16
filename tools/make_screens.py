#!/usr/bin/env python3
"""Writes the screen templates, their animator controllers and the coin fly settings under
assets/Resources/Screens, and the screens manager's links. Layout on a 1080 x 1920 portrait
reference canvas: counters top right, level number top centre, thumb-sized buttons in the
lower half. Run from the repository root; the output is checked in."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
OUT = os.path.join(ROOT, "Screens")
FONT = "Fonts/DejaVuSans-Bold.ttf"
SPRITES = os.path.join(ROOT, "UI", "Sprites")

NAVY = "#1B2B5AD9"
NAVY_RIM = "#3A5BA8"
GREEN = "#2DBE4E"
BLUE = "#2F7BFF"
PURPLE = "#8A3CF0"
RED = "#E8453C"
GOLD = "#FFC530"
WHITE = "#FFFFFF"
TITLE, BODY, SMALL = 96, 56, 40
WIPE_EDGE = 96           # the wipe sprite's soft right edge, canvas units


def guid(project_path):
    # 128-bit FNV-1a, as the game's table makes it.
    h = 0x6C62272E07BB014262B821756295C58D
    prime = (1 << 88) | 0x13B
    for c in project_path.encode("utf-8"):
        h ^= c
        h = (h * prime) & ((1 << 128) - 1)
    return "%032x" % h


def sprite(name):
    # The generator's sprite when it exists, else a plain coloured image.
    return "UI/Sprites/" + name if os.path.exists(os.path.join(SPRITES, name + ".png")) else None


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "_anchorMin": list(amin), "_anchorMax": list(amax or amin),
            "_pivot": list(pivot), "_anchoredPosition": list(pos), "_sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(color, sprite_name=None, raycast=False, sliced=False, tint=False):
    # A generated sprite carries its own colours: drawn untinted unless asked.
    c = {"type": "Image", "_color": color, "_raycastTarget": raycast}
    path = sprite(sprite_name) if sprite_name else None
    if path:
        c["_sprite"] = path
        if not tint:
            c["_color"] = WHITE
        if sliced:
            c["_type"] = "Sliced"
    return c


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def text(name, r, key=None, literal="", size=BODY, color=WHITE, align="MiddleCenter"):
    # White on the 3D scene, with a dark outline and a soft drop shadow.
    comps = [r, {"type": "Text", "_text": literal, "_font": FONT, "_fontSize": size, "_alignment": align,
                 "_color": color, "_raycastTarget": False, "_outlineWidth": 4 if size >= BODY else 3,
                 "_outlineColor": "#0B1433", "_shadowOffset": [0, -4], "_shadowColor": "#00000066"}]
    if key:
        comps.append({"type": "UiTextKey", "_key": key})
    return node(name, comps)


def panel(name, r, children, color=NAVY):
    return node(name, [r, image(color, "panel", sliced=True)], children)


def button(name, r, color, sprite_name, label_key=None, label_size=BODY, icon=None, children=None):
    kids = []
    if icon:
        kids.append(node("Icon", [rect((0.5, 0.5), size=(96, 96)), image(WHITE, icon)]))
    if label_key:
        kids.append(text("Label", stretch(), key=label_key, size=label_size))
    kids += children or []
    b = {"type": "Button"}
    if sprite_name and sprite(sprite_name + "_pressed"):
        b["_pressedSprite"] = sprite(sprite_name + "_pressed")  # the lip flattens while held
    return node(name, [r, image(color, sprite_name, raycast=True, sliced=True), b,
                       {"type": "DynamicScaleComponent"},
                       {"type": "SoundButton", "_clickSounds": ["ui_click"]}], kids)


def screen(type_name, content, fields=None, order=0, raycaster=True, animated=True, extra=None, dim=False, safe=True):
    comps = [{"type": "Canvas", "_sortingOrder": order}]
    if raycaster:
        comps.append({"type": "UiRaycaster"})
    comps.append({"type": "CanvasGroup"})
    if animated:
        comps.append({"type": "Animator", "_controller": "Screens/ScreenAnim.controller", "_unscaledTime": True})
    s = {"type": type_name, "screenCanvas": "", "raycaster": "" if raycaster else None,
         "animators": [""] if animated else []}
    if not raycaster:
        del s["raycaster"]
    s.update(fields or {})
    comps.append(s)
    comps += extra or []
    kids = []
    if dim:
        kids.append(node("Dim", [stretch(), image("#00000080", raycast=True)]))
    # Everything inside the safe area (notches, rounded corners).
    kids.append(node("Content", [stretch()] + ([{"type": "SafeAreaController"}] if safe else []), content))
    return {"name": type_name, "components": comps, "children": kids}


def curve(points):
    return {"keys": [{"time": t, "value": v, "inTangent": a, "outTangent": b} for t, v, a, b in points]}


def clip(name, length, curves, loop=False, events=None):
    c = {"name": name, "length": length, "loop": loop, "curves": curves}
    if events:
        c["events"] = events
    return c


def screen_controller():
    def scale(a, b):
        return [{"path": "Content", "property": "localScale." + axis, "curve": [[0, a], [0.25, b]]} for axis in "xy"]

    def alpha(a, b):
        return {"component": "CanvasGroup", "property": "alpha", "curve": [[0, a], [0.25, b]]}

    still = [{"component": "CanvasGroup", "property": "alpha", "curve": [[0, 1], [1, 1]]}] + \
            [{"path": "Content", "property": "localScale." + a, "curve": [[0, 1], [1, 1]]} for a in "xy"]
    return {
        "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": clip("ScreenIdle", 1, still, loop=True)},
            {"name": "Show", "clip": clip("ScreenShow", 0.25, [alpha(0, 1)] + scale(0.9, 1))},
            {"name": "Hide", "clip": clip("ScreenHide", 0.25, [alpha(1, 0)] + scale(1, 0.9)),
             "behaviours": [{"type": "StateMachineCustomBehaviour"}]},
        ],
        "transitions": [
            {"from": "any", "to": "Show", "conditions": [{"parameter": "Show"}]},
            {"from": "any", "to": "Hide", "conditions": [{"parameter": "Hide"}]},
            {"from": "Show", "to": "Idle", "exitTime": 1.0},
            {"from": "Hide", "to": "Idle", "exitTime": 1.0},
        ],
    }


def transition_controller():
    # The wipe slides in from the left, its soft edge leading, and slides on out to the right.
    # It travels by its anchors, a whole canvas width, so it covers a canvas of any width; the
    # position only hides the soft edge while it waits on the left.
    def slide(a, b, t):
        return [{"path": "Content/Wipe", "component": "RectTransform", "property": "anchorMin.x",
                 "curve": [[0, a], [t, b]]},
                {"path": "Content/Wipe", "component": "RectTransform", "property": "anchorMax.x",
                 "curve": [[0, a + 1], [t, b + 1]]}]

    def edge(a, b, t):
        return {"path": "Content/Wipe", "component": "RectTransform", "property": "anchoredPosition.x",
                "curve": [[0, a], [t, b]]}

    return {
        "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"}],
        "defaultState": "Open",
        "states": [
            {"name": "Open", "clip": clip("WipeOpen", 1, slide(-1, -1, 1) + [edge(-WIPE_EDGE, -WIPE_EDGE, 1)], loop=True)},
            {"name": "Show", "clip": clip("WipeIn", 0.35, slide(-1, 0, 0.35) + [edge(-WIPE_EDGE, 0, 0.35)],
                                          events=[{"time": 0.35, "key": "TransitionAnimationShowed"}])},
            {"name": "Covered", "clip": clip("WipeCovered", 1, slide(0, 0, 1) + [edge(0, 0, 1)], loop=True)},
            {"name": "Hide", "clip": clip("WipeOut", 0.35, slide(0, 1, 0.35) + [edge(0, 0, 0.35)]),
             "behaviours": [{"type": "StateMachineCustomBehaviour"}]},
        ],
        "transitions": [
            {"from": "any", "to": "Show", "conditions": [{"parameter": "Show"}]},
            {"from": "any", "to": "Hide", "conditions": [{"parameter": "Hide"}]},
            {"from": "Show", "to": "Covered", "exitTime": 1.0},
            {"from": "Hide", "to": "Open", "exitTime": 1.0},
        ],
    }


def info_controller():
    def alpha(a, b, t):
        return {"component": "CanvasGroup", "property": "alpha", "curve": [[0, a], [t, b]]}

    return {
        "parameters": [{"name": "Hide", "type": "trigger"}],
        "defaultState": "Pop",
        "states": [
            {"name": "Pop", "clip": clip("InfoPop", 0.2, [alpha(0, 1, 0.2)] +
                                         [{"property": "localScale." + a, "curve": [[0, 0.6], [0.2, 1]]} for a in "xy"])},
            {"name": "Stay", "clip": clip("InfoStay", 1, [alpha(1, 1, 1)], loop=True)},
            {"name": "Hide", "clip": clip("InfoHide", 0.3, [alpha(1, 0, 0.3)],
                                          events=[{"time": 0.3, "key": "Game/Animations/GameInfoHided"}])},
        ],
        "transitions": [
            {"from": "Pop", "to": "Stay", "exitTime": 1.0},
            {"from": "any", "to": "Hide", "conditions": [{"parameter": "Hide"}]},
        ],
    }


def bottom(y, size, x=0):
    return rect((0.5, 0), pivot=(0.5, 0), pos=(x, y), size=size)


def shop_button():
    # Opens the skin shop (the Shop game state); the shop's own screen is tools/make_shop_screens.py's.
    b = button("Shop", rect((1, 0), pivot=(1, 0), pos=(-56, 400), size=(250, 150)), BLUE, "button_blue", "menu.shop",
               BODY)
    b["components"].append({"type": "ChangeGameStateButton", "_switchState": "Shop"})
    return b


def menu():
    return screen("MenuScreen", [
        text("Level", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -260), size=(900, 140)), size=TITLE),
        button("Start", bottom(150, (640, 200)), GREEN, "button_green", "menu.start", TITLE),
        button("Settings", rect((0, 0), pivot=(0, 0), pos=(64, 96), size=(150, 150)), BLUE, "button_round",
               icon="icon_settings"),
        button("Features", rect((1, 0), pivot=(1, 0), pos=(-64, 96), size=(150, 150)), BLUE, "button_round",
               icon="icon_gift"),
        shop_button(),
    ], {"_startButton": "Content/Start", "_settingsButton": "Content/Settings", "_featuresButton": "Content/Features"},
        extra=[{"type": "UiLevelNumber", "_levelText": "Content/Level", "_shouldUseCustomFormat": True,
                "_customFormat": "menu.level"}])


def toggle_row(name, y, key, icon):
    return node(name, [rect((0.5, 0.5), pos=(0, y), size=(760, 150))], [
        node("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(110, 110)), image(WHITE, icon)]),
        text("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(140, 0), size=(360, 110)), key=key, align="MiddleLeft"),
        node("Toggle", [rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(220, 110)),
                        image(GREEN, "toggle_on", raycast=True),
                        {"type": "Button"},
                        {"type": "SwitchableUiImageElement", "_image": "Content/Panel/" + name + "/Toggle",
                         "_type": "Sprite" if sprite("toggle_on") else "Color", "_enableColor": GREEN,
                         "_disableColor": "#7A7F8C", "_enableSprite": sprite("toggle_on") or "",
                         "_disableSprite": sprite("toggle_off") or "",
                         **({} if sprite("toggle_on") else {"_stateText": "Content/Panel/" + name + "/Toggle/State"})},
                        {"type": "SwitchableUiImage", "_button": "Content/Panel/" + name + "/Toggle",
                         "_switchableUiElement": "Content/Panel/" + name + "/Toggle"}],
             [] if sprite("toggle_on") else [text("State", stretch(), literal="ON", size=SMALL)]),
    ])


def settings():
    rows = [("Music", "settings.music", "icon_music"), ("Sound", "settings.sound", "icon_sound"),
            ("Haptic", "settings.haptic", "icon_haptic"), ("Blood", "settings.blood", "icon_blood")]
    kids = [text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(760, 120)), key="settings.title", size=TITLE)]
    for i, (name, key, icon) in enumerate(rows):
        kids.append(toggle_row(name, 210 - i * 170, key, icon))
    kids.append(button("Close", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(120, 120)), RED, "button_round",
                       icon="icon_close"))
    p = panel("Panel", rect((0.5, 0.5), pos=(0, -120), size=(900, 1000)), kids)
    return screen("SettingsScreen", [p], {
        "closeButtons": ["Content/Panel/Close"],
        "_switchableMusic": "Content/Panel/Music/Toggle", "_switchableSounds": "Content/Panel/Sound/Toggle",
        "_switchableHaptic": "Content/Panel/Haptic/Toggle", "_switchableBlood": "Content/Panel/Blood/Toggle"},
        order=5, dim=True)


def tutorial():
    kinds = [("OpenSimpleLock", "tutorial.simple_lock"), ("OpenElectroLock", "tutorial.electro_lock"),
             ("OpenFingerprintLock", "tutorial.fingerprint_lock")]
    kids = [panel(k, rect((0.5, 0.5), pos=(0, 200), size=(900, 700)),
                  [node("Picture", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(300, 300)), image(WHITE, "hand_hint")]),
                   text("Text", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(820, 220)), key=key)])
            for k, key in kinds]
    close = button("Close", bottom(150, (560, 180)), GREEN, "button_green", "tutorial.close")
    close["components"].append({"type": "CanvasGroup", "_alpha": 0, "_interactable": False, "_blocksPointer": False})
    close["components"].append({"type": "DelayedShowUiElement", "_isAutomaticControl": False,
                                "_durationToShowButton": 0.4, "_canvasGroup": "Content/Close"})
    kids.append(close)
    return screen("TutorialScreen", kids, {
        "_tutorialInfos": [{"Type": k, "DelayToShowCloseButton": 1.5, "CurrentTutorialObject": "Content/" + k}
                           for k, _ in kinds],
        "_delayedShowUiElement": "Content/Close", "_closeButton": "Content/Close"}, order=4, dim=True)


def game():
    hint = node("Hint", [bottom(520, (600, 420)), {"type": "CanvasGroup"},
                         {"type": "DelayedShowUiElement", "_delayToShowButton": 0.3, "_durationToShowButton": 0.4,
                          "_canvasGroup": "Content/Hint"}], [
        node("Hand", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(220, 220)), image(WHITE, "hand_hint")]),
        text("Text", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(600, 120)), key="game.drag_hint"),
    ])
    info = node("Info", [rect((0.5, 0.5), pos=(0, 360), size=(860, 150)), {"type": "CanvasGroup"},
                         {"type": "Animator", "_controller": "Screens/InfoText.controller", "_unscaledTime": True},
                         {"type": "AnimationKeysEventHandler",
                          "_infos": [{"Key": "Game/Animations/GameInfoHided", "EventKey": "Game/Animations/GameInfoHided"}]}],
                [node("Back", [stretch(), image("#1B2B5AE6", "panel_dark", sliced=True)]),
                 text("Text", stretch(), size=BODY)], active=False)
    content = [
        {"template": "Input/DragArea.prefab", "name": "DragArea"},
        # Between the crowd and coin counters: a longer name shrinks rather than touch them.
        text("Level", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -56), size=(400, 110)), size=BODY),
        {"template": "Crowd/CrowdCounter.prefab", "name": "CrowdCounter"},
        {"template": "Triggers/KeyCardCounters.prefab", "name": "KeyCardCounters"},
        info,
        hint,
    ]
    return screen("GameScreen", content, {}, extra=[
        {"type": "UiLevelNumber", "_levelText": "Content/Level"},
        {"type": "GameInfoTextUiController", "_infoAnimator": "Content/Info", "_infoText": "Content/Info/Text",
         "_availableSettings": [{"Type": "FailureOpenCardDoor", "Settings": "Screens/CardDoorInfo.asset"}]},
        {"type": "GameTutorialUiController", "_tutorialObjectRoot": "Content/Hint", "_tutorialUiElement": "Content/Hint",
         "_delayToHideTutorialElement": 0.6},
    ])


def video_switch(button_node, path):
    # The video button is shown only while a rewarded video can be had.
    button_node["components"].append({"type": "SwitchableUiButtonElement", "_button": path, "_switchType": "Activity"})
    return {"type": "RewardedVideoAvailability",
            "_switchableUiElement": {"node": path, "component": "SwitchableUiButtonElement"}}


def revive():
    ring_image = image(GOLD, "countdown_ring", tint=True)
    ring_image.update({"_type": "Filled", "_fillMethod": "Radial360", "_fillOrigin": "Top", "_fillAmount": 1})
    ring = node("Ring", [rect((0.5, 0.5), pos=(0, 120), size=(360, 360)), ring_image],
                [text("Timer", stretch(), literal="5", size=160)])
    # The label clear of the video icon, so a long word does not run under it.
    take = button("Revive", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 200), size=(620, 190)), PURPLE, "button_purple",
                  children=[node("Video", [rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(90, 90)),
                                           image(WHITE, "icon_video")]),
                            text("Label", rect((0, 0), (1, 1), pos=(50, 0), size=(-150, 0)), key="revive.take")])
    available = video_switch(take, "Content/Panel/Revive")
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 0), size=(900, 1100)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(800, 120)), key="revive.title", size=TITLE),
        ring,
        take,
        button("Skip", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(420, 120)), "#00000000", None,
               "revive.decline", SMALL),
    ])
    return screen("ReviveScreen", [p], {"_reviveButton": "Content/Panel/Revive", "_skipButton": "Content/Panel/Skip",
                                        "_timeToAutoHidePopup": 5, "_timerText": "Content/Panel/Ring/Timer",
                                        "_timerFill": "Content/Panel/Ring"}, dim=True, extra=[available])


def skin_progress():
    # The bar towards the next progress skin (its icon, the fill and the percentage).
    at = "Content/Panel/SkinProgress/"
    return node("SkinProgress", [rect((0.5, 0.5), pos=(0, -300), size=(800, 170)),
                                 {"type": "ProgressSkinUiController", "_progressImage": at + "Bar/Fill",
                                  "_rewardImage": at + "Icon", "_progressText": at + "Bar/Percent",
                                  "_isAutomaticControl": True, "_animationDelayToFill": 0.5, "_animationFillTime": 0.8,
                                  "_emptyRewardSwitcher": {"enabledObjects": [],
                                                           "disabledObjects": [at + "Icon", at + "Bar"]},
                                  "_useProgressSkinScreen": True, "_skinSettings": "Skins/ProgressSkinSettings.asset"}], [
        node("Icon", [rect((0, 0.5), pivot=(0, 0.5), size=(170, 170)),
                      {"type": "Image", "_color": WHITE, "_raycastTarget": False, "_preserveAspect": True}]),
        node("Bar", [rect((0, 0.5), pivot=(0, 0.5), pos=(190, 0), size=(600, 72)),
                     image("#0B1433CC", "panel_dark", sliced=True, tint=True)], [
            node("Fill", [rect((0, 0), (1, 1), size=(-16, -16)),
                          {"type": "Image", "_color": GOLD, "_raycastTarget": False, "_type": "Filled",
                           "_fillMethod": "Horizontal", "_fillOrigin": "Left", "_fillAmount": 0}]),
            text("Percent", stretch(), literal="0%", size=SMALL)]),
    ])


def win():
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 60), size=(900, 900)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(860, 120)), key="win.title", size=TITLE),
        node("Crowd", [rect((0.5, 0.5), pos=(-150, 80), size=(130, 130)), image(BLUE, "icon_crowd")]),
        text("Count", rect((0.5, 0.5), pivot=(0, 0.5), pos=(-60, 80), size=(360, 130)), literal="x0", size=TITLE,
             align="MiddleLeft"),
        node("Coin", [rect((0.5, 0.5), pos=(-150, -110), size=(130, 130)), image(GOLD, "icon_coin")]),
        text("Reward", rect((0.5, 0.5), pivot=(0, 0.5), pos=(-60, -110), size=(360, 130)), literal="+0", size=TITLE,
             color=GOLD, align="MiddleLeft"),
        skin_progress(),
        # Above the panel, for players a few levels in: the hub's bonus level is waiting.
        node("BonusHint", [rect((0.5, 1), pivot=(0.5, 0), pos=(0, 16), size=(900, 90)),
                           {"type": "ConditionUiElement", "useOr": True, "target": "Content/Panel/BonusHint/Text",
                            "currentConditions": [{"Type": "WinsCount", "TargetValue": 3},
                                                  {"Type": "BattlesCount", "TargetValue": 6}]}],
             [text("Text", stretch(), key="bonus.hint", size=SMALL, color=GOLD)]),
    ])
    take = button("Take", bottom(150, (620, 200)), GREEN, "button_green", "win.take", TITLE)
    video = button("Multiply", bottom(400, (460, 160)), PURPLE, "button_purple", None,
                   children=[node("Video", [rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(90, 90)), image(WHITE, "icon_video")]),
                             text("Label", rect((0, 0), (1, 1), pos=(40, 0), size=(-80, 0)), literal="x3")])
    available = video_switch(video, "Content/Multiply")
    confetti = {"template": "UI/Effects/Confetti.prefab", "name": "Confetti", "active": False}
    return screen("FinishWinScreen", [p, video, take, confetti], {
        "showObjectsSwitcher": {"enabledObjects": ["Content/Confetti"], "disabledObjects": []},
        "_specialRewardButton": "Content/Multiply", "_nextButton": "Content/Take",
        "_finishedCharactersCountText": "Content/Panel/Count", "_finishedCharactersCurrencyText": "Content/Panel/Reward",
        "_specialRewardText": "Content/Multiply/Label", "_finishedCharactersImage": "Content/Panel/Coin",
        "_delayToHide": 0.6, "_showSound": "win_show", "_skinUiController": "Content/Panel/SkinProgress"}, dim=True,
        extra=[available])


def lose():
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 120), size=(900, 500)), [
        text("Title", stretch(), key="lose.title", size=TITLE, color="#FF8A80")])
    return screen("FinishLoseScreen", [p, button("Next", bottom(150, (620, 200)), GREEN, "button_green", "lose.next", BODY)],
                  {"_nextButton": "Content/Next", "_showSound": "lose_show"}, dim=True)


def transition():
    wipe_image = image("#13204A", "wipe", raycast=True, sliced=True, tint=True)
    wipe = node("Wipe", [rect((-1, 0), (0, 1), pivot=(0, 0.5), pos=(-WIPE_EDGE, 0), size=(WIPE_EDGE, 0)), wipe_image])
    s = screen("TransitionPopup", [wipe], {}, order=30, animated=False, safe=False,
               extra=[{"type": "Animator", "_controller": "Screens/Transition.controller", "_unscaledTime": True},
                      {"type": "AnimationKeysEventHandler",
                       "_infos": [{"Key": "TransitionAnimationShowed", "EventKey": "TransitionAnimationShowed"}]}])
    s["components"][3]["animators"] = [""]
    return s


def blocker():
    return {"name": "UiBlocker", "components": [
        {"type": "Canvas", "_sortingOrder": 40}, {"type": "UiRaycaster"},
        {"type": "UiBlocker", "screenCanvas": "", "raycaster": ""}],
        "children": [node("Catch", [stretch(), image("#00000000", raycast=True)])]}


def universal():
    counter = node("Coins", [rect((1, 1), pivot=(1, 1), pos=(-48, -48), size=(320, 120)),
                             {"type": "CurrencyAnimationController", "spawnCurrencyRoot": "Fly",
                              "targetCurrencyPoint": "Coins/Icon", "_collideSound": "coin_collect",
                              "_collideHaptic": "Light"}], [
        node("Back", [stretch(), image(NAVY, "counter", sliced=True)]),
        node("Icon", [rect((0, 0.5), pivot=(0.5, 0.5), pos=(60, 0), size=(84, 84)), image(GOLD, "icon_coin")]),
        text("Count", rect((0, 0), (1, 1), pos=(50, 0), size=(-110, 0)), literal="0", size=BODY, align="MiddleCenter"),
    ])
    fly = node("Fly", [rect((0, 0), (1, 1), pivot=(0, 0), size=(0, 0))])
    return {"name": "UniversalScreen", "components": [
        {"type": "Canvas", "_sortingOrder": 20}, {"type": "CanvasGroup"},
        {"type": "UniversalScreen", "screenCanvas": "",
         "currencyAnimateInfos": [{"Type": "Main", "AnimationInfo": "Screens/CoinFly.asset",
                                   "CurrencyAnimationController": "Coins", "CurrencyText": "Coins/Count"}]}],
        "children": [counter, fly]}


def coin():
    return {"name": "Coin", "components": [rect((0, 0), size=(80, 80)), image(GOLD, "icon_coin"),
                                           {"type": "CurrencyUiObject"}]}


def coin_fly():
    ease_in = curve([(0, 0, 0, 0), (1, 1, 2, 2)])
    ease_out = curve([(0, 0, 2, 2), (1, 1, 0, 0)])
    return {"type": "CurrencyAnimationSettings", "CurrencyTemplate": "Screens/Coin.prefab",
            "DelayBetweenPushObjects": 0.06, "CurrencyObjectsCount": 10, "StartScale": [1, 1, 1],
            "SpreadOutRotation": 40, "SpreadOutRadius": 150, "SpreadOutDuration": 0.35,
            "SpreadOutCurve": ease_out, "DelayBeforePush": 0.35, "PushDuration": 0.6, "PushObjectRotation": 120,
            "XTransformCurve": ease_in, "YTransformCurve": ease_out, "ScaleCurve": curve([(0, 0, 0, 0), (1, 1, 2, 2)]),
            "TargetInteractScale": 1.3, "TargetInteractDuration": 0.15,
            "TargetInteractCurve": curve([(0, 0, 4, 4), (0.5, 1, 0, 0), (1, 0, -4, -4)])}


def write(name, data):
    path = os.path.join(OUT, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


SCREENS = ["MenuScreen", "SettingsScreen", "TutorialScreen", "GameScreen", "ReviveScreen", "FinishWinScreen",
           "FinishLoseScreen", "TransitionPopup", "ShopScreen", "CommonProgressSkinScreen"]
WITH_UNIVERSAL = ["MenuScreen", "GameScreen", "FinishWinScreen", "ShopScreen"]
# The lock screens, written by make_locks.py.
LOCK_SCREENS = ["SimpleLockScreen", "ElectroLockScreen", "FingerprintLockScreen", "FinishLockScreen"]
# The features between the levels, written by make_meta.py under Screens/Meta.
META_SCREENS = ["FeaturesHubScreen", "BaseDailyRewardScreen", "DailyMissionsScreen", "IdleScreen", "IdlePopUp",
                "ChestRoomScreen", "WheelScreen", "RatePopup", "RewardPopupChooseReward",
                "PrivacyPolicyPopup", "BonusLevelHudPopup", "BonusRewardScreen"]
META_WITH_UNIVERSAL = ["FeaturesHubScreen", "DailyMissionsScreen", "IdleScreen", "WheelScreen"]


def main():
    os.makedirs(OUT, exist_ok=True)
    write("ScreenAnim.controller", screen_controller())
    write("Transition.controller", transition_controller())
    write("InfoText.controller", info_controller())
    write("MenuScreen.prefab", menu())
    write("SettingsScreen.prefab", settings())
    write("TutorialScreen.prefab", tutorial())
    write("GameScreen.prefab", game())
    write("ReviveScreen.prefab", revive())
    write("FinishWinScreen.prefab", win())
    write("FinishLoseScreen.prefab", lose())
    write("TransitionPopup.prefab", transition())
    write("UiBlocker.prefab", blocker())
    write("UniversalScreen.prefab", universal())
    write("Coin.prefab", coin())
    write("CoinFly.asset", coin_fly())
    write("CardDoorInfo.asset", {"type": "GameScreenInfoTextSettings", "Text": "game.info.card_door", "Duration": 1.6})
    link = lambda n: {"AssetGuid": guid("Resources/Screens/%s.prefab" % n)}
    manager = {"name": "ScreensManager", "components": [{
        "type": "ScreensManager",
        "universalScreenTemplate": "Screens/UniversalScreen.prefab",
        "uiBlockerTemplate": "Screens/UiBlocker.prefab",
        "screensAssets": [link(n) for n in SCREENS] +
                        [{"AssetGuid": guid("Resources/Locks/%s.prefab" % n)} for n in LOCK_SCREENS] +
                        [link("Meta/" + n) for n in META_SCREENS],
        "screensAssetsWithUniversalScreen": [link(n) for n in WITH_UNIVERSAL] +
                                            [link("Meta/" + n) for n in META_WITH_UNIVERSAL]}]}
    with open(os.path.join(ROOT, "Prefabs", "ScreensManager.prefab"), "w", encoding="utf-8") as f:
        json.dump(manager, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
