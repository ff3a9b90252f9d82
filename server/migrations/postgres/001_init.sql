CREATE TABLE players (
    id           BIGSERIAL PRIMARY KEY,
    public_id    TEXT NOT NULL UNIQUE,
    device_id    TEXT UNIQUE,
    social_id    TEXT UNIQUE,
    display_name TEXT NOT NULL DEFAULT '',
    avatar_url   TEXT NOT NULL DEFAULT '',
    country_code TEXT NOT NULL DEFAULT '',
    created_at   BIGINT NOT NULL
);

CREATE TABLE sessions (
    ticket_hash TEXT PRIMARY KEY,
    player_id   BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    expires_at  BIGINT NOT NULL
);
CREATE INDEX sessions_expiry ON sessions (expires_at);

-- One row per player, statistic and period; past periods stay for the record.
CREATE TABLE stat_values (
    statistic    SMALLINT NOT NULL,
    period_start BIGINT NOT NULL,
    player_id    BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    value        BIGINT NOT NULL,
    reached_at   BIGINT NOT NULL,
    PRIMARY KEY (statistic, period_start, player_id)
);
