"""Pictures of the map's members: people, field work figures, the sea boat and animals."""

from lib import *  # noqa: F401,F403
import people
import animals

PW, PH = people.PERSON_W, people.PERSON_H
FX, FY = people.FEET


def _on_person_canvas(body):
    return g(body, transform=f"translate({FX},{FY})")


def pictures():
    for sex in (1, 2):
        for frame in (1, 2):
            yield f"hum4-{sex}-{frame}", PW, PH, _on_person_canvas(people.person(sex, frame))
    for kind in (1, 2):
        for sex in (1, 2):
            for frame in (1, 2):
                yield (f"field2-{kind}-{sex}-{frame}", PW, PH,
                       _on_person_canvas(people.farmer(sex, kind, frame)))
    for sex in (1, 2):
        for frame in (1, 2):
            yield f"field3-{sex}-{frame}", PW, PH, _on_person_canvas(people.snow_person(sex, frame))
            yield f"field6-{sex}-{frame}", PW, PH, _on_person_canvas(people.beach_person(sex, frame))
            yield f"field8-{sex}-{frame}", PW, PH, _on_person_canvas(people.desert_person(sex, frame))
    for frame in (1, 2):
        yield f"field6-3-{frame}", 160, 128, g(people.sea_boat(frame), transform="translate(80,104)")
    for sex in (1, 2):
        # at the village fire: -1 sits behind the fire facing us, -2 in front of it, back turned
        yield f"Fire-{sex}-1", PW, PH, _on_person_canvas(people.seated(sex, True, hands=((-14, -26), (14, -26))))
        yield f"Fire-{sex}-2", PW, PH, _on_person_canvas(people.seated(sex, False))
        yield f"field6-{sex}-3", PW, PH, _on_person_canvas(people.buried(sex))
    for frame in (1, 2):
        yield f"boat{frame}", 160, 128, g(people.lake_boat(frame), transform="translate(80,104)")
    for field, kind, w, h, fn in animals.KINDS:
        for frame in (1, 2):
            yield f"Animal{field}-{kind}-{frame}", w, h, g(fn(frame), transform=f"translate({w / 2},{h - 6})")
