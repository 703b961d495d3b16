#!/usr/bin/env python3
"""Writes the content of the features between the levels: the settings and reward assets
under assets/Resources/Meta, the services' templates under Prefabs, and the screens under
Screens/Meta (the hub, daily rewards, missions, idle cards and their popups). Uses the
screen helpers of make_screens.py so every screen shares one look. Run from the repository
root; the output is checked in."""
import json
import os

import make_screens as ms
from make_screens import BODY, BLUE, GOLD, GREEN, NAVY, PURPLE, RED, SMALL, TITLE, WHITE, bottom, button, node, panel, rect, stretch, text

ROOT = ms.ROOT
META = os.path.join(ROOT, "Meta")
SCREENS = os.path.join(ROOT, "Screens", "Meta")
PREFABS = os.path.join(ROOT, "Prefabs")

# The screens manager links these screens through make_screens.py's META_SCREENS.


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def coins(amount):
    name = "Coins%d.asset" % amount
    write(os.path.join(META, "Rewards"), name, {"type": "MainCurrencyRewardSO", "amountToAdd": amount})
    return "Meta/Rewards/" + name


def keys(amount):
    name = "Keys%d.asset" % amount
    write(os.path.join(META, "Rewards"), name, {"type": "KeysCurrencyRewardSO", "amountToAdd": amount})
    return "Meta/Rewards/" + name


def service(name, fields):
    data = {"name": name, "components": [dict({"type": name}, **fields)]}
    with open(os.path.join(PREFABS, name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def daily_rewards():
    # Two blocks of nine: coins rising through each block, a key on days 5 and 9.
    days = []
    for block in range(2):
        for i in range(9):
            if i in (4, 8):
                days.append(keys(1 + block))
            else:
                days.append(coins(50 * (block + 1) + 25 * i))
    write(META, "DailyRewards.asset", {"type": "DailyRewardGameDataSO", "rewards": days})
    service("DailyRewardManager", {"gameData": "Meta/DailyRewards.asset"})


def missions():
    kinds = [("WinLevels", "missions.win", 2, 4, coins(150)), ("RecruitCharacters", "missions.recruit", 10, 26, coins(100)),
             ("EarnCoins", "missions.coins", 200, 501, keys(1)), ("BeatGuards", "missions.guards", 3, 9, coins(120)),
             ("FinishCharacters", "missions.finish", 10, 31, coins(100))]
    paths = []
    for name, key, low, high, reward in kinds:
        write(os.path.join(META, "Missions"), name + ".asset",
              {"type": "DailyMissionSettings", "DailyMissionType": "Missions/" + name, "DailyMissionTarget": key,
               "MinValue": low, "MaxValue": high, "Reward": reward})
        paths.append("Meta/Missions/%s.asset" % name)
    service("DailyMissionManager", {"dailyMissionsCount": 3, "availableMissionsSettings": paths})


IDLE_CARDS = [("Moneys", "idle.card.moneys", "icon_coin", 200, 150, 10, 10, 10),
              ("Force", "idle.card.force", "icon_upgrade", 150, 120, 1, 1, 8),
              ("Speed", "idle.card.speed", "icon_play", 150, 120, 1, 1, 8),
              ("Stealth", "idle.card.stealth", "icon_crowd", 180, 140, 1, 1, 8)]


def idle():
    configs = []
    for i, (kind, name, icon, price, step, mod, mod_step, top) in enumerate(IDLE_CARDS):
        configs.append({"idleType": kind, "name": name, "positionIndex": i, "cardBackground": "UI/Sprites/panel",
                        "disabledCardBackground": "UI/Sprites/panel_dark", "cardIcon": "UI/Sprites/" + icon,
                        "startPrice": price, "priceChangeValue": step, "startModificator": mod,
                        "modificatorChangeValue": mod_step, "maxLevel": top})
    write(META, "IdleSettings.asset", {"type": "IdleSettings", "idleCardConfigs": configs, "levelUpImpact": "Medium",
                                       "levelUpCardSound": "idle_level_up", "failLevelUpImpact": "Warning",
                                       "failLevelUpCardSound": "idle_level_up_fail", "LevelFormatText": "idle.level",
                                       "TimeBetweenFreeCards": 30})
    service("IdleController", {"gameData": "Meta/IdleSettings.asset"})


def chest_room():
    write(META, "ChestRoom.asset", {
        "type": "ChestRoomSettings", "BaseRewards": [coins(20), coins(40), coins(60), keys(1)],
        "FirstPriorityBestRewards": [], "InfinityCollectionBestRewards": [coins(500)],
        "ShouldSpendAllCurrency": True, "CurrencyForOpenRoom": 3, "StartOpenSlotsCount": 3,
        "OpenSlotsCountPerAttempt": 3, "UnlockAttempts": 2, "BestRewardAttemptIndexMin": 2,
        "ClosedElementSprite": "UI/Sprites/icon_chest", "ShouldControlBanner": False, "ShouldUseNewSkin": True})
    service("ChestRoomManager", {"_chestRoomSettings": "Meta/ChestRoom.asset"})


def chest_screen():
    chests, refs = [], []
    for i in range(9):
        col, line = i % 3, i // 3
        path = "Content/Panel/Chest%d" % i
        chests.append(node("Chest%d" % i, [rect((0.5, 0.5), pos=((col - 1) * 270, 250 - line * 270), size=(240, 240)),
                                           ms.image(WHITE, "panel_dark", raycast=True, sliced=True), {"type": "Button"},
                                           {"type": "DynamicScaleComponent"},
                                           {"type": "ChestRoomElement", "_button": path, "_image": path + "/Icon",
                                            "_text": path + "/Amount", "_openSound": "chest_open"}], [
            node("Icon", [rect((0.5, 0.5), pos=(0, 16), size=(150, 150)), ms.image(WHITE, "icon_chest")]),
            text("Amount", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(230, 60)), size=SMALL, color=GOLD)]))
        refs.append(path)
    best = node("Best", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(700, 130)), ms.image(NAVY, "panel_dark", sliced=True)], [
        text("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(340, 110)), key="chests.best", size=SMALL, align="MiddleLeft"),
        node("Icon", [rect((0.5, 0.5), pos=(90, 0), size=(100, 100)), ms.image(WHITE, "icon_coin")]),
        text("Amount", rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(200, 110)), size=BODY, color=GOLD, align="MiddleRight")])
    left = node("Left", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 250), size=(700, 90))], [
        text("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(120, 0), size=(380, 90)), key="chests.left", size=SMALL, align="MiddleLeft"),
        node("Key", [rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(80, 80)), ms.image(WHITE, "icon_key")]),
        text("Count", rect((1, 0.5), pivot=(1, 0.5), pos=(-60, 0), size=(160, 90)), literal="3", size=BODY, color=GOLD)])
    offer = node("Offer", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(900, 330))], [
        button("More", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 140), size=(560, 170)), PURPLE, "button_purple",
               children=[node("Video", [rect((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(100, 100)), ms.image(WHITE, "icon_video")]),
                         text("Label", stretch(), literal="+3", size=TITLE)]),
        button("NoThanks", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(420, 110)), "#00000000", None,
               "chests.no_thanks", SMALL)], active=False)
    finish = node("Finish", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(900, 200))], [
        button("Continue", rect((0.5, 0.5), size=(560, 170)), GREEN, "button_green", "chests.continue", BODY)], active=False)
    # Its top below the coin counter.
    p = panel("Panel", rect((0.5, 0.5), pos=(0, -40), size=(980, 1600)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(900, 120)), key="chests.title", size=80), best] +
        chests + [left, offer, finish])
    return ms.screen("ChestRoomScreen", [p], {
        "_chestRoomElements": refs, "_bestRewardImage": "Content/Panel/Best/Icon", "_bestRewardText": "Content/Panel/Best/Amount",
        "_keysText": "Content/Panel/Left/Count", "_addKeysText": "Content/Panel/Offer/More/Label",
        "_rewardedKeysButton": "Content/Panel/Offer/More", "_noThanksButton": "Content/Panel/Offer/NoThanks",
        "_continueButton": "Content/Panel/Finish/Continue",
        "_hasRewardContinueElementsSwitcher": {"enabledObjects": ["Content/Panel/Offer"], "disabledObjects": []},
        "_noRewardContinueElementsSwitcher": {"enabledObjects": ["Content/Panel/Finish"], "disabledObjects": []},
        "_canSpendKeysSwitcher": {"enabledObjects": ["Content/Panel/Left"], "disabledObjects": []}}, order=6, dim=True)


WHEEL = [(coins(20), False, "#3A8EF0"), (coins(50), False, "#34B84F"), (coins(100), False, "#E8483E"),
         (keys(1), False, "#8E44D8"), (coins(30), False, "#3A8EF0"), (coins(300), True, "#FFC530"),
         (coins(40), False, "#E8483E"), (keys(3), True, "#FF8A3C")]


def wheel():
    write(META, "Wheel.asset", {
        "type": "WheelConfiguration", "slicesCount": len(WHEEL),
        "sliceConfigurations": [{"reward": r, "exceptionalReward": e, "color": c} for r, e, c in WHEEL],
        # Slows to a tenth of its start speed, so the last slices pass in a second or two.
        "rotationStartSpeed": 16, "timesToRotate": 3,
        "curve": ms.curve([(0, 0, 0.9, 0.9), (1, 0.9, 0.9, 0.9)]),
        "useMinLoseStreakForExceptional": True, "minLoseStreak": 3})


def wheel_screen():
    # A ring of prize chips round a coloured disc; the chips travel round as the wheel turns.
    radius = 280
    chip = node("Slice", [rect((0.5, 0.5), size=(190, 190)), ms.image(WHITE, "button_round")], [
        node("Icon", [rect((0.5, 0.5), pos=(0, 22), size=(86, 86)), ms.image(WHITE, "icon_coin")]),
        text("Amount", rect((0.5, 0.5), pos=(0, -50), size=(180, 56)), size=SMALL)], active=False)
    disc = node("Disc", [rect((0.5, 0.5), pos=(0, 160), size=(2 * radius + 220, 2 * radius + 220)),
                         ms.image("#1B2B5A", "countdown_ring"),
                         {"type": "PrizeWheel", "wheelConfiguration": "Meta/Wheel.asset", "ringRadius": radius}], [
        node("Centre", [rect((0.5, 0.5), size=(300, 300)), ms.image(WHITE, "icon_wheel")]), chip])
    pointer = node("Pointer", [rect((0.5, 0.5), pos=(0, 160 + radius + 150), size=(90, 120)), ms.image(WHITE, "wheel_pointer")])
    spin = button("Spin", bottom(260, (600, 190)), GREEN, "button_green", children=[
        node("Video", [rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(90, 90)), ms.image(WHITE, "icon_video")], active=False),
        # Centred and clear of the video icon whether a spin costs a video or not.
        text("Label", rect((0, 0), (1, 1), pos=(0, 0), size=(-250, 0)), key="wheel.spin", size=TITLE)])
    content = [text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(1000, 120)), key="wheel.title", size=80),
               disc, pointer, spin, text("Result", bottom(470, (1000, 100)), size=BODY, color=GOLD), close_button()]
    return ms.screen("WheelScreen", content, {
        "closeButton": "Content/Close", "wheel": "Content/Disc", "sliceTemplate": "Content/Disc/Slice",
        "slicesRoot": "Content/Disc", "spinButton": "Content/Spin", "spinVideoIcon": "Content/Spin/Video",
        "resultText": "Content/Result", "sliceSprite": "UI/Sprites/button_round"})


def rate():
    write(META, "RateSettings.asset", {"type": "RateSettings", "TestShow": False,
                                       "androidAppLink": "https://play.google.com/store/apps/details?id=com.crowdlock.game",
                                       "iOSAppLink": "https://apps.apple.com/app/crowdlock/id0000000000"})
    service("RateManager", {"_rateSettings": "Meta/RateSettings.asset", "_hoursBetweenShows": 24,
                            "_minutesIngameBeforeFirstShow": 10})


def rate_popup():
    star = node("Star", [rect((0.5, 0.5), size=(150, 150)), ms.image(WHITE, "icon_star_off", raycast=True), {"type": "Button"},
                         {"type": "DynamicScaleComponent"},
                         {"type": "RateStarUiElement", "_startButton": "Content/Panel/Stars/Star",
                          "_enableStarSprite": "UI/Sprites/icon_star", "_disableStarSprite": "UI/Sprites/icon_star_off"}],
                active=False)
    stars = node("Stars", [rect((0.5, 0.5), pos=(0, 60), size=(820, 160)),
                           {"type": "HorizontalLayout", "_spacing": 14, "_childAlignment": "MiddleCenter"}], [star])
    rate_button = button("Rate", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 170), size=(560, 170)), GREEN, "button_green",
                         "rate.button", BODY)
    later = button("Later", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(420, 110)), "#00000000", None, "rate.later", SMALL)
    close = button("Close", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(120, 120)), RED, "button_round", icon="icon_close")
    note = node("NotRated", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -180), size=(820, 80)), {"type": "CanvasGroup", "_alpha": 0}],
                [text("Text", stretch(), key="rate.note", size=SMALL, color=GOLD)])
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 0), size=(900, 800)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(860, 120)), key="rate.title", size=BODY),
        note, stars, rate_button, later, close])
    return ms.screen("RatePopup", [p], {
        "closeButtons": ["Content/Panel/Close"], "_rateButton": "Content/Panel/Rate", "_notRateButton": "Content/Panel/Later",
        "_starTemplate": "Content/Panel/Stars/Star", "_starRoot": "Content/Panel/Stars", "_starsCount": 5,
        "_minStarsCountToCompleteRate": 5,
        "_rateSwitcher": {"enabledObjects": ["Content/Panel/Rate"], "disabledObjects": []},
        "_notRatedCanvasGroup": "Content/Panel/NotRated", "_timeToShowNotRated": 0.5}, order=8, dim=True)


def claim_button(name, r, colour, sprite_name, label_key, video=False):
    b = button(name, r, colour, sprite_name, children=(
        [node("Video", [rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(90, 90)), ms.image(WHITE, "icon_video")])] if video else []) +
        [text("Label", rect((0, 0), (1, 1), pos=(40 if video else 0, 0), size=(-80 if video else 0, 0)), key=label_key, size=BODY)])
    path = "Content/Panel/" + name
    b["components"] += [{"type": "CanvasGroup"},
                        {"type": "ClaimRewardButton", "claimButton": path, "canvasGroup": path, "text": path + "/Label",
                         "delayToShowButton": 0.0 if video else 1.0, "buttonShowDuration": 0.4}]
    return b


def reward_choice():
    # Top to bottom with room between: header, prize picture, amount, the video's better prize,
    # the plain one.
    special = claim_button("Special", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 230), size=(640, 170)), PURPLE, "button_purple",
                           "reward.better", video=True)
    default = claim_button("Default", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(460, 130)), GREEN, "button_green",
                           "reward.take")
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 0), size=(900, 1000)), [
        text("Header", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(820, 120)), key="reward.title", size=80),
        node("Image", [rect((0.5, 0.5), pos=(0, 190), size=(180, 180)), ms.image(WHITE, "icon_coin")]),
        text("Amount", rect((0.5, 0.5), pos=(0, 30), size=(600, 120)), size=TITLE, color=GOLD),
        special, default])
    p["components"].append({"type": "ChooseRewardPanelBase", "specialClaim": "Content/Panel/Special",
                            "defaultClaim": "Content/Panel/Default", "specialText": "reward.better",
                            "defaultText": "reward.take"})
    return ms.screen("RewardPopupChooseReward", [p], {
        "headerText": "Content/Panel/Header", "mainRewardImage": "Content/Panel/Image",
        "mainRewardTexts": ["Content/Panel/Amount"], "chooseRewardPanelBase": "Content/Panel"}, order=9, dim=True)


def notifications():
    categories = [("idle_income_full", "notify.idle.title", "notify.idle.body"),
                  ("daily_reward_ready", "notify.daily.title", "notify.daily.body")]
    paths = []
    for category, title_key, body_key in categories:
        write(os.path.join(META, "Notifications"), category + ".asset", {
            "type": "NotificationData", "notificationId": category, "title": title_key, "body": body_key,
            "categoryIdentifier": category, "showBadge": True, "channelName": "Crowdlock",
            "channelDescription": "Rewards waiting", "smallIconId": "icon_small", "largeIconId": "icon_large"})
        paths.append("Meta/Notifications/%s.asset" % category)
    data = {"name": "MetaNotifications", "components": [{"type": "NotificationManager", "localCategories": paths},
                                                         {"type": "MetaNotifications"}]}
    with open(os.path.join(PREFABS, "MetaNotifications.prefab"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


# The European Economic Area, Switzerland and the United Kingdom, as the look-up and the
# locale name them.
PRIVACY_COUNTRIES = ["AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
                     "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "CH", "GB"]


def privacy():
    write(META, "PrivacyPolicySettings.asset", {
        "type": "PrivacyPolicySettings", "countriesWithPrivacy": PRIVACY_COUNTRIES,
        "policyTexts": ["privacy.text.1", "privacy.text.2"], "locationTimeout": 5})
    service("PrivacyPolicyManager", {"privacyPolicySettings": "Meta/PrivacyPolicySettings.asset"})


def wrapped(name, r, size):
    t = text(name, r, size=size, align="UpperLeft")
    t["components"][1]["_wrap"] = True
    return t


def privacy_popup():
    toggle = node("Toggle", [rect((0, 0), pivot=(0, 0), pos=(60, 330), size=(176, 96)), ms.image(WHITE, "toggle_off", raycast=True),
                             {"type": "Toggle", "_isOn": False, "_checkMark": "Content/Panel/Toggle/On"}], [
        node("On", [stretch(), ms.image(WHITE, "toggle_on")], active=False)])
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 0), size=(940, 1400)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(860, 120)), key="privacy.title", size=80),
        wrapped("Text1", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(820, 300)), SMALL),
        wrapped("Text2", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -510), size=(820, 300)), SMALL),
        toggle,
        text("Agree", rect((0, 0), pivot=(0, 0), pos=(270, 330), size=(600, 96)), key="privacy.agree", size=BODY, align="MiddleLeft"),
        button("Accept", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 150), size=(560, 160)), GREEN, "button_green", "privacy.accept", BODY),
        button("Delete", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(560, 100)), RED, "button_red", "privacy.delete", SMALL),
        button("Close", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(120, 120)), RED, "button_round", icon="icon_close")])
    return ms.screen("PrivacyPolicyPopup", [p], {
        "closeButtons": ["Content/Panel/Close"], "acceptToggle": "Content/Panel/Toggle", "acceptButton": "Content/Panel/Accept",
        "deleteDataButton": "Content/Panel/Delete", "policyTexts": ["Content/Panel/Text1", "Content/Panel/Text2"]},
        order=12, dim=True)


def labelled(b, literal):
    # The tuning canvas is no screen, so text keys are not looked up there: a developer's tool
    # in plain English.
    b.setdefault("children", []).append(text("Label", stretch(), literal=literal, size=SMALL))
    return b


def tuning():
    M = ""  # references start below the root

    # kind: the feature type by number (1 toggle, 2 whole-number field, 5 drop-down).
    def row(name, kind, control, extra_children, fields):
        path = M + "Panel/Templates/" + name
        comps = [rect((0.5, 1), pivot=(0.5, 1), size=(820, 120)), dict({"type": control, "_label": path + "/Label"}, **fields)]
        return node(name, comps, [text("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(420, 110)), size=SMALL,
                                       align="MiddleLeft")] + extra_children, active=False), {"Type": kind, "UiElement": path}

    toggle_row, toggle_info = row("ToggleRow", 1, "ToggleUiElement", [
        node("Toggle", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(176, 96)), ms.image(WHITE, "toggle_off", raycast=True),
                        {"type": "Toggle", "_isOn": True, "_checkMark": M + "Panel/Templates/ToggleRow/Toggle/On"}],
             [node("On", [stretch(), ms.image(WHITE, "toggle_on")])])],
        {"_toggle": M + "Panel/Templates/ToggleRow/Toggle"})
    field_row, field_info = row("FieldRow", 2, "FieldUiElement", [
        node("Field", [rect((1, 0.5), pivot=(1, 0.5), pos=(-170, 0), size=(200, 90)), ms.image("#0B1433", "panel_dark", raycast=True, sliced=True),
                       {"type": "InputField", "_contentType": "IntegerNumber", "_textComponent": M + "Panel/Templates/FieldRow/Field/Text"}],
             [text("Text", stretch(), literal="0", size=SMALL)]),
        labelled(button("Apply", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(130, 90)), GREEN, "button_green"), "ADD")],
        {"_text": M + "Panel/Templates/FieldRow/Field", "_applyButton": M + "Panel/Templates/FieldRow/Apply"})
    enum_row, enum_info = row("EnumRow", 5, "EnumUiElement", [
        node("Drop", [rect((1, 0.5), pivot=(1, 0.5), pos=(-170, 0), size=(240, 90)), ms.image(BLUE, "button_blue", raycast=True, sliced=True),
                      {"type": "DropDown", "_caption": M + "Panel/Templates/EnumRow/Drop/Caption", "_itemHeight": 80, "_itemFontSize": 36}],
             [text("Caption", stretch(), size=SMALL)]),
        labelled(button("Apply", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(130, 90)), GREEN, "button_green"), "GO")],
        {"_dropdown": M + "Panel/Templates/EnumRow/Drop", "_applyButton": M + "Panel/Templates/EnumRow/Apply"})
    templates = node("Templates", [rect((0, 0), size=(0, 0))], [toggle_row, field_row, enum_row])
    elements = node("Elements", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(860, 900)),
                                 {"type": "VerticalLayout", "_spacing": 16, "_childAlignment": "UpperCenter"}])
    panel_node = panel("Panel", rect((0.5, 0.5), pos=(0, 0), size=(920, 1200)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(860, 110)), literal="TUNING", size=BODY),
        elements, templates,
        button("Close", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(120, 120)), RED, "button_round", icon="icon_close")])
    floating = node("Floating", [rect((0, 1), pivot=(0.5, 0.5), pos=(110, -300), size=(130, 130)), ms.image(PURPLE, "button_round", raycast=True),
                                 {"type": "Button"}, {"type": "CanvasGroup"},
                                 {"type": "MarketingMenuElement", "_canvasGroup": M + "Floating", "_button": M + "Floating"}],
                    [node("Icon", [rect((0.5, 0.5), size=(84, 84)), ms.image(WHITE, "icon_settings")])])
    data = {"name": "MarketingManager", "components": [
        {"type": "Canvas", "_sortingOrder": 50}, {"type": "UiRaycaster"},
        {"type": "MarketingManager", "_marketingSettingsElement": M + "Panel", "_elementsRoot": M + "Panel/Elements",
         "_closeButton": M + "Panel/Close", "_marketingMenuElement": M + "Floating",
         "_uiElementInfos": [toggle_info, field_info, enum_info]}],
        "children": [panel_node, floating]}
    with open(os.path.join(PREFABS, "MarketingManager.prefab"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def title(key, y=-150):
    return text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(1000, 130)), key=key, size=TITLE)


def close_button(path="Content/Close"):
    return button("Close", rect((0, 0), pivot=(0, 0), pos=(64, 96), size=(150, 150)), RED, "button_round", icon="icon_close")


def hub():
    features = [("Daily", "hub.daily", "icon_gift"), ("Missions", "hub.missions", "icon_missions"),
                ("Idle", "hub.idle", "icon_upgrade"), ("Chests", "hub.chests", "icon_chest"),
                ("Wheel", "hub.wheel", "icon_wheel"), ("Privacy", "hub.privacy", "icon_shield"),
                ("Bonus", "hub.bonus", "icon_star")]
    row = []
    entries = []
    for i, (feature, key, icon) in enumerate(features):
        col, line = i % 4, i // 4
        x, y = (col - 1.5) * 235, 170 - line * 380
        badge = node("Badge", [rect((1, 1), pivot=(0.5, 0.5), pos=(-16, -16), size=(72, 72)), ms.image(WHITE, "badge")],
                     active=False)
        b = button(feature, rect((0.5, 0.5), pos=(x, y), size=(200, 200)), PURPLE if feature == "Bonus" else BLUE,
                   "button_purple" if feature == "Bonus" else "button_round",
                   children=[node("Icon", [rect((0.5, 0.5), size=(128, 128)), ms.image(WHITE, icon)]), badge])
        # Room for two lines: a long name wraps before it shrinks.
        label = text(feature + "Label", rect((0.5, 0.5), pos=(x, y - 165), size=(235, 110)), key=key, size=SMALL)
        row += [b, label]
        entries.append({"Feature": feature, "Button": "Content/Panel/" + feature,
                        "Badge": "Content/Panel/%s/Badge" % feature})
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 60), size=(1000, 1000)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(900, 120)), key="hub.title", size=TITLE)] + row + [
        text("Info", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(900, 100)), size=SMALL, color=GOLD)])
    # The missions bar: five steps, each paying coins when claimed missions pass it.
    steps, step_refs = [], []
    for i in range(5):
        path = "Content/Bar/Step%d" % i
        steps.append(node("Step%d" % i, [rect((0, 0.5), pivot=(0.5, 0.5), pos=(318 + 148 * i, 0), size=(90, 90)),
                                         {"type": "ProgressRewardElement", "reward": coins(100 * (i + 1)),
                                          "completeSwitcher": {"enabledObjects": [path + "/Done"],
                                                               "disabledObjects": [path + "/Coin"]}}], [
            node("Coin", [stretch(), ms.image(WHITE, "icon_coin")]),
            node("Done", [stretch(), ms.image(WHITE, "icon_check")], active=False)]))
        step_refs.append(path)
    # The label on the left, the steps after it.
    bar = node("Bar", [rect((0.5, 0.5), pos=(0, -560), size=(960, 110)), ms.image("#0B1433", "panel_dark", sliced=True),
                       {"type": "MissionsProgressController", "progressRewardElementBases": step_refs,
                        "resultProgress": "Content/Bar/Fill", "fillDelay": 0.2, "fillDuration": 0.5}], [
        node("Fill", [stretch(), {"type": "Image", "_color": GREEN, "_type": "Filled", "_fillMethod": "Horizontal",
                                  "_fillOrigin": "Left", "_fillAmount": 0, "_raycastTarget": False}]),
        text("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(230, 100)), key="hub.bar", size=SMALL,
             align="MiddleLeft")] + steps)
    veteran = node("Veteran", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(900, 80)),
                               {"type": "ConditionUiElement", "currentConditions": [{"Type": "WinsCount", "TargetValue": 5}],
                                "target": "Content/Veteran/Text"}],
                   [text("Text", stretch(), key="hub.veteran", size=SMALL, color=GOLD)])
    back = button("Back", rect((0, 0), pivot=(0, 0), pos=(64, 96), size=(150, 150)), RED, "button_round", icon="icon_close")
    return ms.screen("FeaturesHubScreen", [p, bar, veteran, back], {"_entries": entries, "_backButton": "Content/Back",
                                                                    "_infoText": "Content/Panel/Info",
                                                                    "_missionsBar": "Content/Bar"})


def daily_screen():
    E = "Content/Panel/Element/"
    element = node("Element", [rect((0, 1), pivot=(0, 1), size=(250, 250)), {"type": "DailyRewardScreenElement",
                   "receivedBackgroundSprite": "UI/Sprites/panel_dark", "currentReceiveBackgroundSprite": "UI/Sprites/button_green",
                   "notReceivedBackgroundSprite": "UI/Sprites/button_blue", "backgroundImage": E + "Back",
                   "rewardImage": E + "Reward", "topText": E + "Day", "bottomText": E + "Amount", "receivedMark": E + "Tick"}], [
        node("Back", [stretch(), ms.image(WHITE, "button_blue", sliced=True)]),
        text("Day", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(230, 60)), literal="1", size=SMALL),
        node("Reward", [rect((0.5, 0.5), pos=(0, 0), size=(100, 100)), ms.image(WHITE, "icon_coin")]),
        text("Amount", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(230, 60)), literal="0", size=SMALL),
        node("Tick", [rect((1, 1), pivot=(1, 1), pos=(-6, -6), size=(80, 80)), ms.image(WHITE, "icon_check")], active=False),
    ], active=False)
    grid = node("Grid", [rect((0.5, 0.5), pos=(0, 40), size=(810, 810)),
                         {"type": "GridLayout", "_cellSize": [250, 250], "_spacing": [30, 30], "_constraint": "FixedColumnCount", "_constraintCount": 3}])
    claim = button("Claim", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(700, 180)), GREEN, "button_green",
                   children=[text("Label", stretch(), key="daily.claim", size=BODY)])
    close = button("Close", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(120, 120)), RED, "button_round", icon="icon_close")
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 0), size=(960, 1400)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(860, 120)), key="daily.title", size=80),
        grid, element, claim, close])
    return ms.screen("BaseDailyRewardScreen", [p], {
        "closeButtons": ["Content/Panel/Close"], "rewardElementTemplate": "Content/Panel/Element",
        "rewardElementsRoot": "Content/Panel/Grid", "claimButton": "Content/Panel/Claim",
        "claimText": "Content/Panel/Claim/Label"}, order=6, dim=True)


def missions_screen():
    rows, refs = [], []
    for i in range(3):
        y = 290 - i * 320
        path = "Content/Panel/Row%d" % i
        rows.append(node("Row%d" % i, [rect((0.5, 0.5), pos=(0, y), size=(900, 290)),
                                       ms.image(WHITE, "panel_dark", sliced=True),
                                       {"type": "DailyMissionRow", "targetText": path + "/Target",
                                        "progressText": path + "/Bar/Progress", "progressFill": path + "/Bar/Fill",
                                        "rewardText": path + "/RewardAmount", "rewardImage": path + "/RewardIcon",
                                        "claimButton": path + "/Claim"}], [
            text("Target", rect((0, 1), pivot=(0, 1), pos=(40, -30), size=(560, 90)), size=BODY, align="MiddleLeft"),
            node("Bar", [rect((0, 0), pivot=(0, 0), pos=(40, 50), size=(540, 70)), ms.image("#0B1433", "panel_dark", sliced=True)], [
                node("Fill", [stretch(), {"type": "Image", "_color": GREEN, "_type": "Filled", "_fillMethod": "Horizontal",
                                          "_fillOrigin": "Left", "_fillAmount": 0, "_raycastTarget": False}]),
                text("Progress", stretch(), literal="0/0", size=SMALL)]),
            node("RewardIcon", [rect((1, 1), pivot=(1, 1), pos=(-190, -40), size=(90, 90)), ms.image(WHITE, "icon_coin")]),
            text("RewardAmount", rect((1, 1), pivot=(1, 1), pos=(-30, -40), size=(160, 90)), size=BODY, color=GOLD,
                 align="MiddleLeft"),
            button("Claim", rect((1, 0), pivot=(1, 0), pos=(-30, 40), size=(260, 110)), GREEN, "button_green",
                   "missions.claim", SMALL),
        ]))
        refs.append(path)
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 0), size=(980, 1200)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(900, 120)), key="missions.title", size=80)] + rows)
    return ms.screen("DailyMissionsScreen", [p, close_button()], {"closeButton": "Content/Close", "rows": refs})


def idle_screen():
    cards, refs = [], []
    for i, (kind, name, icon, *_rest) in enumerate(IDLE_CARDS):
        col, line = i % 2, i // 2
        path = "Content/Panel/Card%d" % i
        cards.append(node("Card%d" % i, [rect((0.5, 0.5), pos=((col - 0.5) * 440, 220 - line * 520), size=(400, 480)),
                                         ms.image(WHITE, "panel", raycast=True, sliced=True), {"type": "Button"},
                                         {"type": "DynamicScaleComponent"},
                                         {"type": "IdleCardUi", "button": path, "headerText": path + "/Header",
                                          "levelInfoText": path + "/Level", "priceText": path + "/Price/Text",
                                          "backgroundImage": path, "iconImage": path + "/Icon",
                                          "coinPriceSwitcher": {"enabledObjects": [path + "/Price/Coin"],
                                                                "disabledObjects": [path + "/Price/Video"]}}], [
            text("Header", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(380, 70)), size=SMALL),
            node("Icon", [rect((0.5, 0.5), pos=(0, 50), size=(170, 170)), ms.image(WHITE, icon)]),
            text("Level", rect((0.5, 0.5), pos=(0, -80), size=(360, 60)), size=SMALL, color=GOLD),
            node("Price", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(340, 100)), ms.image(GREEN, "button_green", sliced=True)], [
                node("Coin", [rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(70, 70)), ms.image(WHITE, "icon_coin")]),
                node("Video", [rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(70, 70)), ms.image(WHITE, "icon_video")],
                     active=False),
                text("Text", rect((0, 0), (1, 1), pos=(40, 0), size=(-90, 0)), size=SMALL)]),
        ]))
        refs.append(path)
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 40), size=(980, 1360)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(900, 120)), key="idle.title", size=TITLE)] + cards + [
        text("Rate", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(900, 70)), size=SMALL, color=GOLD)])
    return ms.screen("IdleScreen", [p, close_button()], {"closeButton": "Content/Close", "idleCards": refs,
                                                         "incomeRateText": "Content/Panel/Rate"})


def idle_popup():
    collect = button("Collect", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(460, 130)), GREEN, "button_green",
                     "idle.collect", SMALL)
    collect["components"].append({"type": "CanvasGroup", "_alpha": 0})
    more = button("CollectMore", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 230), size=(620, 180)), PURPLE, "button_purple",
                  children=[node("Video", [rect((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(100, 100)), ms.image(WHITE, "icon_video")]),
                            text("Label", stretch(), key="idle.collect3", size=TITLE)])
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 0), size=(900, 900)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(860, 120)), key="idle.popup.title", size=BODY),
        node("Coin", [rect((0.5, 0.5), pos=(-170, 110), size=(150, 150)), ms.image(WHITE, "icon_coin")]),
        text("Income", rect((0.5, 0.5), pivot=(0, 0.5), pos=(-80, 110), size=(420, 150)), literal="+ 0", size=TITLE,
             color=GOLD, align="MiddleLeft"),
        more, collect])
    return ms.screen("IdlePopUp", [p], {"collectButton": "Content/Panel/Collect", "collectIncreaseButton": "Content/Panel/CollectMore",
                                        "noThanksButtonCanvasGroup": "Content/Panel/Collect", "incomeText": "Content/Panel/Income",
                                        "beforeShowTime": 2, "showTime": 1}, order=7, dim=True)


# --- bonus levels: the common levels played from the hub ------------------------------------
CHARACTER = "Characters/Character.prefab"
BONUS_LOOK = {"ground": "#FFD166", "walls": "#EF476F", "accent": "#06D6A0", "surround": "#F4A259"}


def level_box(name, pos, size, color, layer=None):
    n = {"name": name, "position": pos,
         "components": [{"type": "BoxCollider", "_size": size, "_isTrigger": False},
                        {"type": "MeshRenderer", "_mesh": "primitive:box", "_meshSize": size, "_color": color}]}
    if layer:
        n["layer"] = layer
    return n


def bonus_level(name, length, width, coin_points, free_points, hint, blocks=(), tutorial="None"):
    # A short run without guards: coins along the way, free characters to recruit, and the
    # finish. The crowd pays per member at the finish. The level files the finish and the
    # coins with its connectors, for the bonus screen's markers.
    L, W, half, look = length, width, width / 2, BONUS_LOOK
    ch = [level_box("Ground", [0, -0.5, L / 2], [W + 2, 1, L + 12], look["ground"], layer="Ground"),
          level_box("WallLeft", [-(half + 0.5), 1, L / 2], [1, 2, L + 12], look["walls"]),
          level_box("WallRight", [half + 0.5, 1, L / 2], [1, 2, L + 12], look["walls"]),
          level_box("WallBack", [0, 1, -6.5], [W + 2, 2, 1], look["walls"]),
          level_box("WallEnd", [0, 1, L + 5.5], [W + 2, 2, 1], look["walls"]),
          {"name": "Backdrop", "position": [0, -0.07, L / 2],
           "components": [{"type": "MeshRenderer", "_mesh": "primitive:box", "_meshSize": [W + 602, 0.1, L + 612],
                           "_color": look["surround"]}]}]
    for i, (x, z, sx, sz) in enumerate(blocks):
        ch.append(level_box("Block%d" % (i + 1), [x, 1, z], [sx, 2, sz], look["walls"]))
    targets = [{"Type": "Default", "Target": "Finish"}]
    for i, (x, z) in enumerate(coin_points):
        # A placed template takes no extra component, so the marker's target holds the coin.
        coin, money = "Coin%d" % (i + 1), "Money%d" % (i + 1)
        ch.append({"name": coin, "position": [x, 0.6, z], "components": [{"type": "WorldObjectConnectorTransformTarget"}],
                   "children": [{"template": "Triggers/MoneyPickup.prefab", "name": money, "position": [0, 0, 0]}]})
        targets.append({"Type": "Coins", "Target": coin, "Pickup": coin + "/" + money})
    for i, (x, z) in enumerate(free_points):
        ch.append({"template": CHARACTER, "name": "Free%d" % (i + 1), "position": [x, 0, z]})
    ch.append({"template": "Crowd/Crowd.prefab", "name": "Crowd", "position": [0, 0, 0]})
    for i, p in enumerate([[-0.7, 0, -0.6], [0.7, 0, -0.6], [0, 0, -1.3]]):
        ch.append({"template": CHARACTER, "name": "Member%d" % (i + 1), "position": p,
                   "overrides": {"CustomCharacter._startCharacterTeam": "Player"}})
    ch.append({"template": "Hazards/AlarmController.prefab", "name": "Alarm"})
    finish = [{"name": "Post%s" % side, "position": [sign * (half - 0.4), 1.5, 0],
               "components": [{"type": "MeshRenderer", "_mesh": "primitive:box", "_meshSize": [0.6, 3, 0.6], "_color": look["accent"]}]}
              for side, sign in (("Left", -1), ("Right", 1))]
    finish.append({"name": "Beam", "position": [0, 3.2, 0],
                   "components": [{"type": "MeshRenderer", "_mesh": "primitive:box", "_meshSize": [W, 0.6, 0.6], "_color": look["accent"]}]})
    ch.append({"name": "Connectors", "children": [
        {"name": t, "components": [{"type": "TransformWorldObjectConnector", "_type": t}]} for t in ("Default", "Coins")]})
    ch.append({"name": "Finish", "position": [0, 0, L + 1.5],
               "components": [
                   {"type": "WorldObjectConnectorTransformTarget"},
                   {"type": "BoxCollider", "_isTrigger": True, "_size": [W, 2, 3], "_center": [0, 1, 0]},
                   {"type": "FinishContainer", "_finishSound": "finish"},
                   {"type": "FinishTrigger", "_triggerCollider": "Finish", "_finishContainer": "Finish", "_runDelay": 0.5,
                    "_playerTriggerCollisionSounds": ["finish_collect"]},
                   {"type": "FinishCelebration", "_width": W - 2, "_cameraType": "FinishCamera"}],
               "children": finish})
    ch.append({"template": "Camera/CameraController.prefab", "name": "CameraController"})
    ch.append({"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]})
    ch.append({"name": "Spawned"})
    root = {"name": name, "components": [
        {"type": "LevelBase", "_crowdController": "Crowd", "_cameraController": "CameraController",
         "_alarmController": "Alarm", "_customCharacterTemplate": CHARACTER,
         "_customBigCharacterTemplate": "Characters/BigCharacter.prefab", "_spawnObjectsRoot": "Spawned"},
        {"type": "BonusCommonLevel", "_levelType": "Bonus", "_tutorialType": tutorial,
         "_worldObjectConnectors": ["Connectors/Default", "Connectors/Coins"], "_connectorTargets": targets},
        {"type": "LevelHintPath", "_points": [[0, 0, 0]] + [[x, 0, z] for x, z in hint] + [[0, 0, L - 3], [0, 0, L + 1.5]]},
        {"type": "LevelBounds", "_center": [0, 1, (L - 1) / 2], "_size": [W, 4, L + 11]}],
        "children": ch}
    write(os.path.join(ROOT, "Levels", "Bonus"), name + ".prefab", root)
    return "Levels/Bonus/%s.prefab" % name


def bonus_levels():
    # A coin run weaving left and right, then a dash past blocks that gathers a big crowd.
    coin_run = bonus_level("CoinRun", 60, 10,
                           [(-3, 8), (-3, 11), (0, 16), (3, 21), (3, 24), (0, 29), (-3, 34), (-3, 37), (0, 42),
                            (3, 47), (3, 50), (0, 54)],
                           [(-2, 13), (2, 26), (-2, 39), (2, 52)],
                           [(-3, 8), (-3, 12), (3, 21), (3, 25), (-3, 34), (-3, 38), (3, 47), (3, 51)], tutorial="Default")
    dash = bonus_level("CrowdDash", 50, 12,
                       [(0, 10), (0, 22), (0, 34), (-4, 42), (4, 42)],
                       [(-3, 6), (3, 6), (-4, 16), (4, 16), (-4, 28), (4, 28), (0, 38)],
                       [(-3, 6), (-4, 16), (0, 22), (-4, 28), (0, 38)],
                       blocks=[(0, 18, 4, 1), (0, 30, 4, 1)])
    top, hor, bot = "#FF8FAB", "#FFF1C1", "#F4A259"
    write(META, "CommonLocationsSettings.asset", {
        "type": "CommonLocationsSettings", "_tutorialLocationInfos": [],
        "_locationInfos": [{"LocationName": "Bonus Beach", "EnvironmentColor": [0.46, 0.44, 0.40, 1],
                            "SkyboxMaterial": {"Top": top, "Horizon": hor, "Bottom": bot, "Sharpness": 1.5},
                            "FogConfiguration": {"IsFog": True, "Color": "#FFE8C2", "Mode": "Linear", "Start": 22, "End": 90},
                            "CameraColor": "#FFE8C2",
                            "LevelInfos": [{"Type": "Bonus", "LevelTemplateAsset": coin_run},
                                           {"Type": "Bonus", "LevelTemplateAsset": dash}]}]})
    service("CommonLevelsManager", {"_currentLocationsSettings": "Meta/CommonLocationsSettings.asset",
                                    "_useAnotherCounterForBonusLevel": True})
    # The reward meter: the middle of the scale pays three times, its sides twice, its ends once.
    write(META, "BonusMeter.asset", {"type": "SuccessfulActionSettings", "actions": [
        {"ActionType": 3, "MaxRatio": 0.15, "ResultValue": 1}, {"ActionType": 2, "MaxRatio": 0.38, "ResultValue": 2},
        {"ActionType": 1, "MaxRatio": 0.62, "ResultValue": 3}, {"ActionType": 2, "MaxRatio": 0.85, "ResultValue": 2},
        {"ActionType": 3, "MaxRatio": 1.0, "ResultValue": 1}]})


def bonus_hud():
    # Over the game screen and not in the way of the drag: the strip at the top, the marker.
    cell = node("Cell", [rect((0.5, 0.5), size=(90, 90)), {"type": "Image", "_color": WHITE, "_raycastTarget": False},
                         {"type": "CommonLocationProgressUiElement", "_mainImage": "Content/Strip/Cells/Cell",
                          "_elementProgressInfos": [
                              {"ProgressType": "Current", "ImageColor": GOLD, "EnabledObjects": ["Content/Strip/Cells/Cell/Star"]},
                              {"ProgressType": "Completed", "ImageColor": GREEN, "EnabledObjects": ["Content/Strip/Cells/Cell/Check"]},
                              {"ProgressType": "Disabled", "ImageColor": "#5A6480", "EnabledObjects": []}]}], [
        node("Star", [rect((0.5, 0.5), size=(60, 60)), ms.image(WHITE, "icon_star")], active=False),
        node("Check", [rect((0.5, 0.5), size=(60, 60)), ms.image(WHITE, "icon_check")], active=False)], active=False)
    strip = node("Strip", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -330), size=(900, 120)), ms.image("#0B1433CC", "panel_dark", sliced=True),
                           {"type": "CommonLocationProgressUiController", "_progressUiElementTemplate": "Content/Strip/Cells/Cell",
                            "_progressElementsRoot": "Content/Strip/Cells", "_currentLocationText": "Content/Strip/Location",
                            "_nextLocationText": "Content/Strip/Next", "_maxNormalELementsCount": 6,
                            "_downScalePerElement": 0.06, "_minElementScale": 0.4}], [
        text("Location", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(250, 100)), size=SMALL, color=GOLD, align="MiddleLeft"),
        node("Cells", [rect((0.5, 0.5), size=(360, 100)), {"type": "HorizontalLayout", "_spacing": 16, "_childAlignment": "MiddleCenter"}],
             [cell]),
        text("Next", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(250, 100)), size=SMALL, align="MiddleRight")])
    # The finish's marker: pinned inside the border with an arrow on its ring's side towards
    # the finish while it is off the screen.
    goal = "Content/Markers/Goal/Marker"
    goal_marker = node("Marker", [rect((0, 0), pivot=(0.5, 0.5), size=(120, 120)),
                                  {"type": "TransformWorldObjectConnectorUiElement", "_targetPoint": goal,
                                   "_arrowPoint": goal + "/Arrow", "_borderSize": 130, "_positionLerpFactor": 0.35,
                                   "_arrowRadius": 78,
                                   "_offscreenSwicher": {"enabledObjects": [goal + "/Arrow"], "disabledObjects": []},
                                   "_activitySwitcher": {"enabledObjects": [goal + "/Ring", goal + "/Icon"], "disabledObjects": []}}], [
        node("Ring", [stretch(), ms.image(WHITE, "button_purple")]),
        node("Icon", [rect((0.5, 0.5), size=(80, 80)), ms.image(WHITE, "icon_star")]),
        node("Arrow", [rect((0.5, 0.5), size=(46, 46)), ms.image(WHITE, "button_round")], active=False)])
    goals = node("Goal", [stretch(), {"type": "TransformWorldObjectConnectorUiController", "_type": "Default",
                                      "_elementTemplate": goal, "_targetsRoot": "Content/Markers/Goal"}], [goal_marker])
    # The coins ahead: a small coin over each far one, never pinned (the coins behind are gone).
    coin = "Content/CoinMarkers/Coins/Marker"
    coin_marker = node("Marker", [rect((0, 0), pivot=(0.5, 0), size=(56, 56)),
                                  {"type": "TransformWorldObjectConnectorUiElement", "_targetPoint": coin,
                                   "_canBeOffscreen": False, "_positionLerpFactor": 0.5, "_distanceToHideTarget": 9,
                                   "_activitySwitcher": {"enabledObjects": [coin + "/Icon"], "disabledObjects": []}}], [
        node("Icon", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(56, 56)), ms.image(WHITE, "icon_coin")])])
    coins = node("Coins", [stretch(), {"type": "TransformWorldObjectConnectorUiController", "_type": "Coins",
                                       "_elementTemplate": coin, "_targetsRoot": "Content/CoinMarkers/Coins"}], [coin_marker])
    # Coin markers under the strip and the hint, the finish's over them.
    coin_markers = node("CoinMarkers", [stretch()], [coins])
    markers = node("Markers", [stretch()], [goals])
    # The level's own tutorial: the first bonus level teaches leaning the finger for coins.
    # Left on in the content: a screen's parts under a switched-off node are not found when it
    # is made (the text would never get its words); the widget switches it at every show.
    drag = node("Drag", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -470), size=(760, 150)),
                         ms.image("#0B1433B3", "panel_dark", sliced=True)], [
        node("Hand", [rect((0, 0.5), pivot=(0, 0.5), pos=(24, -6), size=(120, 120)), ms.image(WHITE, "hand_hint")]),
        text("Text", rect((0, 0.5), pivot=(0, 0.5), pos=(164, 0), size=(570, 130)), key="bonus.tutorial_drag",
             size=SMALL, align="MiddleLeft")])
    tutorial = node("Tutorial", [stretch(), {"type": "CommonLevelTutorualUiComponent",
                                             "_levelTutorialInfos": [{"Type": "Default", "Tutorial": "Content/Tutorial/Drag"}]}],
                    [drag])
    return ms.screen("BonusLevelHudPopup", [coin_markers, strip, tutorial, markers], {"_strip": "Content/Strip"},
                     order=3, raycaster=False, animated=False)


def bonus_reward():
    # The meter: a bar of five graded bands and an arrow sweeping it until the stop tap.
    bands, x = [], 0
    for i, (until, colour) in enumerate([(0.15, RED), (0.38, GOLD), (0.62, GREEN), (0.85, GOLD), (1.0, RED)]):
        width = (until - x) * 700
        bands.append(node("Band%d" % i, [rect((0, 0.5), pivot=(0, 0.5), pos=(x * 700, 0), size=(width, 80)),
                                         {"type": "Image", "_color": colour, "_raycastTarget": False}],
                          [text("Times", stretch(), literal="x%d" % (3 if i == 2 else 2 if i in (1, 3) else 1), size=SMALL)]))
        x = until
    arrow = node("Arrow", [rect((0, 0.5), pivot=(0.5, 0), pos=(0, 40), size=(70, 90)), ms.image(WHITE, "wheel_pointer")])
    meter = node("Meter", [rect((0.5, 0.5), pos=(0, -40), size=(700, 80)),
                           {"type": "SuccessfulActionUiController", "_movingTransform": "Content/Panel/Meter/Arrow",
                            "_settings": "Meta/BonusMeter.asset", "_runSpeed": 1.4, "_startRatio": 0.0, "_width": 700}],
                 bands + [arrow])
    p = panel("Panel", rect((0.5, 0.5), pos=(0, 0), size=(900, 900)), [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(860, 120)), key="bonus.won", size=BODY),
        node("Coin", [rect((0.5, 0.5), pos=(-250, 250), size=(130, 130)), ms.image(WHITE, "icon_coin")]),
        text("Reward", rect((0.5, 0.5), pivot=(0, 0.5), pos=(-170, 250), size=(620, 130)), literal="0", size=TITLE,
             color=GOLD, align="MiddleLeft"),
        text("Hint", rect((0.5, 0.5), pos=(0, 160), size=(860, 70)), key="bonus.meter", size=SMALL),
        meter,
        button("Stop", bottom(60, (520, 170)), GREEN, "button_green", "bonus.stop", TITLE),
        button("Claim", bottom(60, (520, 170)), BLUE, "button_blue", "bonus.claim", TITLE)])
    return ms.screen("BonusRewardScreen", [p], {
        "_meter": "Content/Panel/Meter", "_stopButton": "Content/Panel/Stop", "_claimButton": "Content/Panel/Claim",
        "_titleText": "Content/Panel/Title", "_rewardText": "Content/Panel/Reward", "_meterRoot": "Content/Panel/Meter"},
        order=7, dim=True)


def main():
    bonus_levels()
    write(SCREENS, "BonusLevelHudPopup.prefab", bonus_hud())
    write(SCREENS, "BonusRewardScreen.prefab", bonus_reward())
    daily_rewards()
    missions()
    idle()
    chest_room()
    wheel()
    rate()
    notifications()
    privacy()
    tuning()
    write(SCREENS, "PrivacyPolicyPopup.prefab", privacy_popup())
    write(SCREENS, "RewardPopupChooseReward.prefab", reward_choice())
    write(SCREENS, "RatePopup.prefab", rate_popup())
    write(SCREENS, "WheelScreen.prefab", wheel_screen())
    write(SCREENS, "ChestRoomScreen.prefab", chest_screen())
    write(SCREENS, "FeaturesHubScreen.prefab", hub())
    write(SCREENS, "BaseDailyRewardScreen.prefab", daily_screen())
    write(SCREENS, "DailyMissionsScreen.prefab", missions_screen())
    write(SCREENS, "IdleScreen.prefab", idle_screen())
    write(SCREENS, "IdlePopUp.prefab", idle_popup())


if __name__ == "__main__":
    main()
